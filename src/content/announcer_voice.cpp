/*
 * Turns a folder of WAV files into the announcer's clips. LoadAnnouncer sizes the clip list from
 * the name table before it looks at the disk, so even without the folder the caller gets an empty
 * entry for each powerup number.
 */
#include "content/announcer_voice.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/store/asset_directory.h"

namespace pursuit::content {
namespace {

// The position in this table, not the number in the name, decides which powerup a clip belongs to;
// an entry inserted in the middle shifts all later ones.
constexpr std::array<std::string_view, 28> kFiles = {
    "00_giant.wav",     "01_airstrike.wav",     "02_freeze.wav",      "03_drone.wav",
    "04_shrink_em.wav", "05_wrecking_ball.wav", "06_bomb.wav",        "07_oil.wav",
    "08_slowmo.wav",    "09_laser.wav",         "10_amok.wav",        "11_ghost.wav",
    "12_grid.wav",      "13_flamer.wav",        "14_radar.wav",       "15_beam_em_up.wav",
    "16_glue.wav",      "17_warp_drive.wav",    "18_transformer.wav", "19_blade.wav",
    "20_electro.wav",   "21_poison.wav",        "22_circle.wav",      "23_clones.wav",
    "24_fear.wav",      "25_decoy.wav",         "26_auto_jump.wav",   "27_pillars.wav",
};

std::string Join(const std::string& folder, std::string_view file) {
  return (std::filesystem::path(folder) / file).string();
}

}  // namespace

std::span<const std::string_view> AnnouncerFiles() { return kFiles; }

std::string AnnouncerFolder() { return AssetDirectory::File("announcer"); }

AnnouncerVoice LoadAnnouncer(const std::string& folder) {
  AnnouncerVoice voice;
  voice.items.resize(kFiles.size());
  // With an error code passed in, a failed lookup yields false instead of throwing, so it ends in
  // silence like a missing folder.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    log::Platform("announcer folder \"{}\" not found; the announcer stays silent", folder);
    return voice;
  }
  for (size_t i = 0; i < kFiles.size(); ++i) voice.items[i] = ReadWav(Join(folder, kFiles[i]));
  voice.specialLocation = ReadWav(Join(folder, kSpecialLocationFile));
  return voice;
}

}  // namespace pursuit::content
