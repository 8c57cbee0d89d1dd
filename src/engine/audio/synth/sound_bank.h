#pragma once
// Every sound the game generates at start-up, by name. The sound manager and the
// scene content pick clips from a SoundBank; nothing is loaded from disk.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace pursuit {

namespace sounds {
inline constexpr std::string_view kMenuClick = "menu_click";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kPowerup = "powerup";
inline constexpr std::string_view kCountdownBeep = "countdown_beep";
inline constexpr std::string_view kCountdownGo = "countdown_go";
inline constexpr std::string_view kTrophyPicked = "trophy_picked";
inline constexpr std::string_view kTrophyReveal = "trophy_reveal";
inline constexpr std::string_view kSpecialLocation = "special_location";
inline constexpr std::string_view kExplosion = "explosion";
inline constexpr std::string_view kCrash = "crash";
inline constexpr std::string_view kMetalHit = "metal_hit";
inline constexpr std::string_view kSirenTwoTone = "siren_two_tone";  // loop
inline constexpr std::string_view kSirenWail = "siren_wail";         // loop
inline constexpr std::string_view kEngineHum = "engine_hum";         // loop; vary pitch
inline constexpr std::string_view kTyreSkid = "tyre_skid";           // loop
inline constexpr std::string_view kHonk = "honk";
inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kLaser = "laser";
inline constexpr std::string_view kZap = "zap";
inline constexpr std::string_view kWarp = "warp";
inline constexpr std::string_view kMusicChase = "music_chase";  // loop
inline constexpr std::string_view kMusicDark = "music_dark";    // loop
inline constexpr std::string_view kMusicRetro = "music_retro";  // loop
inline constexpr std::string_view kMusicMenu = "music_menu";    // loop
}  // namespace sounds

struct SoundRecipe {
  std::string_view name;
  ClipPtr (*build)();
  bool loop;  // made to be played with AudioSource::loop
};

// Every generated sound, effects first, then the music.
std::span<const SoundRecipe> SoundRecipes();
// The recipe of that name, or null.
const SoundRecipe* FindRecipe(std::string_view name);

class SoundBank {
 public:
  // Builds every recipe; the same on every run.
  void BuildAll();
  // Builds one recipe now (an unknown name gets a platform-log line and null).
  ClipPtr Build(std::string_view name);
  // A built clip, or null (with a platform-log line) when the name is unknown or not built.
  ClipPtr Find(std::string_view name) const;
  size_t size() const { return clips_.size(); }

 private:
  std::unordered_map<std::string, ClipPtr> clips_;
};

}  // namespace pursuit
