#pragma once
// The one place that plays music, the powerup announcer and the shared sound
// effects, and that owns the music and effects volume steps of the options menu.
// Lives for the whole application.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class AudioSource;

class SoundManager : public Cloneable<SoundManager> {
 public:
  static SoundManager* Instance();

  // The five channels; made as child objects at creation when not assigned.
  Ref<AudioSource> musicSource, ambientSource, sfxSource, sfxAltSource, announcerSource;

  ClipPtr menuMusic, menuClick, explosion, specialLocation, honk, zap, trophyPicked, trophyReveal,
      jump, coin;
  std::vector<ClipPtr> musicTrack;
  std::vector<ClipPtr> itemAudio;  // one announcer clip per powerup number

  std::vector<float> volSteps{0.f, 1.f};
  int setMusicVolume = 1, setSfxVolume = 1;
  int defaultMusicVolume = 1, defaultSfxVolume = 1;
  float musicFix = 0.8f;
  int chosenTrack = 0;

  void Load();
  void Save();
  void PitchAll(float pitch);
  void PauseAudio();
  void UnPauseAudio();
  void StopMusic();
  void PlayMenuMusic();
  void PlayMusic();
  void PlayMusic(const ClipPtr& clip);
  void PlayAmbient();
  void ChangeTrack();
  void NextTrack();
  void PreviousTrack();
  void AnnounceItemName(int index);
  void Announce(const ClipPtr& clip);
  void SpecialNearby() { Announce(specialLocation); }
  void PlaySfx(const ClipPtr& clip);
  void MenuClick() { PlaySfx(menuClick); }
  void sfxExplosion() { PlaySfx(explosion); }
  void TrophyPicked() { PlayAlt(trophyPicked, 1.f); }
  void TrophyReveal() { PlayAlt(trophyReveal, 1.f); }
  void Honk() { PlayAlt(honk, 1.f); }
  void Zap();
  void CoinPickup();
  void Reset();
  void GameStart() { Reset(); }
  void MusicVolume(int direction);
  void SFXVolume(int direction);
  std::string strMusicVolume() const { return VolumeText(MusicFactor()); }
  std::string strSFXVolume() const { return VolumeText(SfxFactor()); }
  int getMusVol() const { return setMusicVolume; }
  int getSfxVol() const { return setSfxVolume; }
  float getMusVolPercent() const { return MusicFactor(); }
  float getSfxVolPercent() const { return SfxFactor(); }

  void Awake() override;
  void Start() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float MusicFactor() const;
  float SfxFactor() const;
  static std::string VolumeText(float factor);
  void ApplyVolumes();
  void PlayAlt(const ClipPtr& clip, float pitch);
  int ClampStep(int step) const;
  Ref<AudioSource> MakeChannel(const char* name);
};

}  // namespace pursuit
