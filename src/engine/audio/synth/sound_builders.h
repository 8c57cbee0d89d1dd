#pragma once
// Every generated sound's builder; sound_bank.cpp lists them by name.
#include "engine/audio/audio_clip.h"

namespace pursuit::synth {

// Menus and pickups (sounds_ui.cpp).
ClipPtr BuildMenuClick();
ClipPtr BuildCoin();
ClipPtr BuildPowerup();
ClipPtr BuildCountdownBeep();
ClipPtr BuildCountdownGo();
ClipPtr BuildTrophyPicked();
ClipPtr BuildTrophyReveal();
ClipPtr BuildSpecialLocation();
// Hits (sounds_impacts.cpp).
ClipPtr BuildExplosion();
ClipPtr BuildCrash();
ClipPtr BuildMetalHit();
// Cars (sounds_vehicles.cpp); the sirens, engine and skid are loops.
ClipPtr BuildSirenTwoTone();
ClipPtr BuildSirenWail();
ClipPtr BuildEngineHum();
ClipPtr BuildTyreSkid();
ClipPtr BuildHonk();
ClipPtr BuildJump();
// Weapons and warps (sounds_weapons.cpp).
ClipPtr BuildLaser();
ClipPtr BuildZap();
ClipPtr BuildWarp();
// Music loops (music_tracks.cpp).
ClipPtr BuildMusicChase();
ClipPtr BuildMusicDark();
ClipPtr BuildMusicRetro();
ClipPtr BuildMusicMenu();

}  // namespace pursuit::synth
