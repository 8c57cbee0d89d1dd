/*
 * Maps sound names to builder functions and keeps the clips they make. The constant table is the
 * one source of names: BuildAll walks it, and Build looks a name up in it before running the
 * builder. Find only reads what was built before and never builds anything, so one of the other
 * two has to run first.
 */
#include "engine/audio/synth/sound_bank.h"

#include <array>

#include "engine/audio/synth/sound_builders.h"
#include "engine/core/log.h"

namespace pursuit {
namespace {

using namespace synth;
// Names must be unique: FindRecipe stops at the first match, and BuildAll would overwrite the
// earlier clip of the same name. The bank itself does not act on the loop flag; it is there for
// whoever plays the clip.
constexpr std::array kRecipes{
    SoundRecipe{sounds::kMenuClick, BuildMenuClick, false},
    SoundRecipe{sounds::kCoin, BuildCoin, false},
    SoundRecipe{sounds::kPowerup, BuildPowerup, false},
    SoundRecipe{sounds::kCountdownBeep, BuildCountdownBeep, false},
    SoundRecipe{sounds::kCountdownGo, BuildCountdownGo, false},
    SoundRecipe{sounds::kTrophyPicked, BuildTrophyPicked, false},
    SoundRecipe{sounds::kTrophyReveal, BuildTrophyReveal, false},
    SoundRecipe{sounds::kSpecialLocation, BuildSpecialLocation, false},
    SoundRecipe{sounds::kExplosion, BuildExplosion, false},
    SoundRecipe{sounds::kCrash, BuildCrash, false},
    SoundRecipe{sounds::kMetalHit, BuildMetalHit, false},
    SoundRecipe{sounds::kSirenTwoTone, BuildSirenTwoTone, true},
    SoundRecipe{sounds::kSirenWail, BuildSirenWail, true},
    SoundRecipe{sounds::kEngineHum, BuildEngineHum, true},
    SoundRecipe{sounds::kTyreSkid, BuildTyreSkid, true},
    SoundRecipe{sounds::kHonk, BuildHonk, false},
    SoundRecipe{sounds::kJump, BuildJump, false},
    SoundRecipe{sounds::kLaser, BuildLaser, false},
    SoundRecipe{sounds::kZap, BuildZap, false},
    SoundRecipe{sounds::kWarp, BuildWarp, false},
    SoundRecipe{sounds::kMusicChase, BuildMusicChase, true},
    SoundRecipe{sounds::kMusicDark, BuildMusicDark, true},
    SoundRecipe{sounds::kMusicRetro, BuildMusicRetro, true},
    SoundRecipe{sounds::kMusicMenu, BuildMusicMenu, true},
};

}  // namespace

std::span<const SoundRecipe> SoundRecipes() { return kRecipes; }

// The pointer leads into the constant table, so it stays valid and the caller must not free it.
const SoundRecipe* FindRecipe(std::string_view name) {
  for (const SoundRecipe& r : kRecipes) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

void SoundBank::BuildAll() {
  // A builder that returns null still leaves an entry, which size() counts and Find reports as not
  // built.
  for (const SoundRecipe& r : kRecipes) clips_[std::string(r.name)] = r.build();
}

ClipPtr SoundBank::Build(std::string_view name) {
  // Building a name again replaces the clip the bank holds for it.
  if (const SoundRecipe* r = FindRecipe(name)) return clips_[std::string(name)] = r->build();
  log::Platform("sound bank: no sound is named \"{}\"", name);
  return nullptr;
}

ClipPtr SoundBank::Find(std::string_view name) const {
  auto it = clips_.find(std::string(name));
  // The second test catches entries whose builder returned null.
  if (it == clips_.end() || !it->second) {
    log::Platform("sound bank: \"{}\" is not built", name);
    return nullptr;
  }
  return it->second;
}

}  // namespace pursuit
