#include "content/sound_setup.h"

#include "audio/sound_manager.h"
#include "content/announcer_voice.h"
#include "engine/audio/synth/sound_bank.h"

namespace pursuit::content {

void SetUpSounds(SoundManager& sound) {
  SoundBank bank;
  bank.BuildAll();
  sound.menuMusic = bank.Find(sounds::kMusicMenu);
  sound.menuClick = bank.Find(sounds::kMenuClick);
  sound.explosion = bank.Find(sounds::kExplosion);
  sound.specialLocation = bank.Find(sounds::kSpecialLocation);
  sound.honk = bank.Find(sounds::kHonk);
  sound.zap = bank.Find(sounds::kZap);
  sound.trophyPicked = bank.Find(sounds::kTrophyPicked);
  sound.trophyReveal = bank.Find(sounds::kTrophyReveal);
  sound.jump = bank.Find(sounds::kJump);
  sound.coin = bank.Find(sounds::kCoin);
  sound.musicTrack = {bank.Find(sounds::kMusicChase), bank.Find(sounds::kMusicRetro),
                      bank.Find(sounds::kMusicDark)};
  // The announcer speaks from recorded files; one that cannot be read leaves its
  // powerup silent, and without the spoken cue the generated chime stays.
  AnnouncerVoice voice = LoadAnnouncer(AnnouncerFolder());
  sound.itemAudio = std::move(voice.items);
  if (voice.specialLocation) sound.specialLocation = std::move(voice.specialLocation);
  // Four volume steps in the options menu: off, low, half, full.
  sound.volSteps = {0.f, 0.3f, 0.6f, 1.f};
  sound.defaultMusicVolume = 3;
  sound.defaultSfxVolume = 3;
  sound.setMusicVolume = 3;
  sound.setSfxVolume = 3;
}

}  // namespace pursuit::content
