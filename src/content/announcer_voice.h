#pragma once
// The announcer's recorded lines: one clip per powerup number, shouted when the
// powerup is fired, and the cue for a special location close by. The files are
// made by scripts/make-announcer.sh and live in the assets folder's "announcer"
// folder; their names here must match the script's.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace pursuit::content {

// File names by powerup number.
std::span<const std::string_view> AnnouncerFiles();
inline constexpr std::string_view kSpecialLocationFile = "special_location.wav";

// The announcer folder of the running game's assets.
std::string AnnouncerFolder();

struct AnnouncerVoice {
  std::vector<ClipPtr> items;  // by powerup number
  ClipPtr specialLocation;
};

// Every line, read from `folder`. A clip that cannot be read stays null, so it is
// announced by silence: a missing folder gives one platform-log line, and each
// missing or damaged file one line.
AnnouncerVoice LoadAnnouncer(const std::string& folder);

}  // namespace pursuit::content
