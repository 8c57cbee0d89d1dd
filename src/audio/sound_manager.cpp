/*
 * Runs the game's sound channels and its two volume settings. Each channel is one AudioSource with
 * one clip, so a new effect or announcement replaces the one before it on that channel while the
 * others play on. The volume settings are indices into volSteps: Start loads them from the
 * preferences, ApplyVolumes turns them into factors, and each change is saved. The effects factor
 * becomes the listener volume, which the music ignores in favour of its own.
 */
#include "audio/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"

namespace pursuit {

SoundManager* SoundManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<SoundManager>() : nullptr;
}

void SoundManager::RemapRefs(RefRemap& remap) {
  remap(musicSource);
  remap(ambientSource);
  remap(sfxSource);
  remap(sfxAltSource);
  remap(announcerSource);
}

Ref<AudioSource> SoundManager::MakeChannel(const char* name) {
  GameObject& channel = world().CreateObject(name, &gameObject());
  auto& source = channel.AddComponent<AudioSource>();
  source.playOnAwake = false;
  return &source;
}

void SoundManager::Awake() {
  // A second manager destroys its own object and returns before making any channels, so the first
  // one stays in charge.
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  if (!musicSource) musicSource = MakeChannel("Music");
  if (!ambientSource) {
    ambientSource = MakeChannel("Ambient");
    ambientSource->loop = true;
  }
  if (!sfxSource) sfxSource = MakeChannel("Sfx");
  if (!sfxAltSource) sfxAltSource = MakeChannel("SfxAlt");
  if (!announcerSource) announcerSource = MakeChannel("Announcer");
  // Music and the pause panel: the music keeps its own volume.
  musicSource->ignoreListenerVolume = true;
  musicSource->loop = true;
}

void SoundManager::Start() {
  Load();
  PitchAll(1.f);
  // Writing back stores the defaults on a first run and replaces an out-of-range saved step with
  // the clamped one.
  Save();
  if (auto* audio = world().system<AudioSystem>()) audio->SetListenerVolume(SfxFactor());
  chosenTrack =
      musicTrack.empty() ? 0 : world().random().Range(0, static_cast<int>(musicTrack.size()));
}

// With 5 steps, 7 becomes 4 and -1 becomes 0. An empty list also gives 0, which is no valid index
// there, so the factor methods test for empty first.
int SoundManager::ClampStep(int step) const {
  const int last = std::max(0, static_cast<int>(volSteps.size()) - 1);
  return std::clamp(step, 0, last);
}

float SoundManager::MusicFactor() const {
  return volSteps.empty() ? 0.f : volSteps[ClampStep(setMusicVolume)];
}
float SoundManager::SfxFactor() const {
  return volSteps.empty() ? 0.f : volSteps[ClampStep(setSfxVolume)];
}

void SoundManager::ApplyVolumes() {
  if (auto* audio = world().system<AudioSystem>()) audio->SetListenerVolume(SfxFactor());
  if (musicSource) musicSource->volume = musicFix * MusicFactor();
}

void SoundManager::Load() {
  setMusicVolume = Prefs::HasKey(pref::kMusicVolStep)
                       ? ClampStep(Prefs::GetInt(pref::kMusicVolStep))
                       : defaultMusicVolume;
  setSfxVolume = Prefs::HasKey(pref::kSfxVolStep) ? ClampStep(Prefs::GetInt(pref::kSfxVolStep))
                                                  : defaultSfxVolume;
  ApplyVolumes();
}

void SoundManager::Save() {
  Prefs::SetInt(pref::kMusicVolStep, setMusicVolume);
  Prefs::SetInt(pref::kSfxVolStep, setSfxVolume);
}

void SoundManager::PitchAll(float pitch) {
  if (musicSource) musicSource->pitch = pitch;
  if (ambientSource) ambientSource->pitch = pitch;
}

void SoundManager::PauseAudio() {
  if (musicSource && musicSource->isPlaying()) musicSource->Pause();
  if (ambientSource && ambientSource->isPlaying()) ambientSource->Pause();
}

void SoundManager::UnPauseAudio() {
  if (musicSource) musicSource->UnPause();
  if (ambientSource) ambientSource->UnPause();
}

void SoundManager::StopMusic() {
  if (musicSource && musicSource->isPlaying() && musicSource->clip != menuMusic)
    musicSource->Stop();
}

void SoundManager::PlayMenuMusic() {
  if (!musicSource) return;
  if (ambientSource) ambientSource->Stop();
  if (musicSource->clip != menuMusic) musicSource->Stop();
  musicSource->clip = menuMusic;
  musicSource->ignoreListenerVolume = true;
  musicSource->Play();
}

void SoundManager::PlayMusic() {
  if (!musicSource) return;
  // Menu music is stopped first so that the isPlaying check below lets a track start. A track
  // already playing is left alone, so repeated calls do not restart it.
  if (musicSource->clip && musicSource->clip == menuMusic) musicSource->Stop();
  if (musicSource->isPlaying()) return;
  // With an empty list the index becomes 0 and the next line returns, so the lookup below runs
  // only with a valid index.
  if (chosenTrack < 0 || chosenTrack >= static_cast<int>(musicTrack.size())) chosenTrack = 0;
  if (musicTrack.empty()) return;
  PlayMusic(musicTrack[chosenTrack]);
}

void SoundManager::PlayMusic(const ClipPtr& clip) {
  if (!musicSource) return;
  // PlayMenuMusic stops the ambience, so it is brought back here along with the track.
  if (ambientSource && !ambientSource->isPlaying()) ambientSource->Play();
  musicSource->Stop();
  musicSource->clip = clip;
  musicSource->ignoreListenerVolume = true;
  musicSource->Play();
}

void SoundManager::PlayAmbient() {
  if (ambientSource && !ambientSource->isPlaying()) ambientSource->Play();
}

void SoundManager::ChangeTrack() {
  ++chosenTrack;
  if (chosenTrack >= static_cast<int>(musicTrack.size())) chosenTrack = 0;
}

void SoundManager::NextTrack() {
  ChangeTrack();
  if (!musicTrack.empty()) PlayMusic(musicTrack[chosenTrack]);
}

void SoundManager::PreviousTrack() {
  --chosenTrack;
  // With 3 tracks, going back from 0 gives -1 and then 2; with none it gives 0 and nothing plays.
  if (chosenTrack < 0) chosenTrack = std::max(0, static_cast<int>(musicTrack.size()) - 1);
  if (!musicTrack.empty()) PlayMusic(musicTrack[chosenTrack]);
}

void SoundManager::AnnounceItemName(int index) {
  if (index < 0 || index >= static_cast<int>(itemAudio.size())) return;
  Announce(itemAudio[index]);
}

void SoundManager::Announce(const ClipPtr& clip) {
  if (!announcerSource) return;
  if (announcerSource->isPlaying()) announcerSource->Stop();
  announcerSource->clip = clip;
  announcerSource->Play();
}

void SoundManager::PlaySfx(const ClipPtr& clip) {
  if (!sfxSource) return;
  if (sfxSource->isPlaying()) sfxSource->Stop();
  sfxSource->clip = clip;
  sfxSource->Play();
}

void SoundManager::PlayAlt(const ClipPtr& clip, float pitch) {
  if (!sfxAltSource) return;
  if (sfxAltSource->isPlaying()) sfxAltSource->Stop();
  // Set on every call, since the source is shared and would otherwise keep the pitch of the sound
  // before.
  sfxAltSource->pitch = pitch;
  sfxAltSource->clip = clip;
  sfxAltSource->Play();
}

void SoundManager::Zap() { PlayAlt(zap, world().random().Range(0.87f, 1.15f)); }

void SoundManager::CoinPickup() {
  if (GameManager* gm = GameManager::Instance(); gm && gm->isGameOver()) return;
  PlayAlt(coin, world().random().Range(0.87f, 1.15f));
}

void SoundManager::Reset() {
  ApplyVolumes();
  if (ambientSource) ambientSource->volume = SfxFactor();
  PitchAll(1.f);
}

void SoundManager::MusicVolume(int direction) {
  const int steps = static_cast<int>(volSteps.size());
  // Only the sign of direction counts: 5 moves one step up, -3 one step down, 0 none. With 5
  // steps, up from 4 wraps to 0 and down from 0 wraps to 4.
  setMusicVolume += (direction > 0) - (direction < 0);
  if (setMusicVolume >= steps) {
    setMusicVolume = 0;
    if (musicSource && musicSource->isPlaying()) musicSource->Stop();
  }
  if (setMusicVolume < 0) setMusicVolume = std::max(0, steps - 1);
  ApplyVolumes();
  // Wrapping up to step 0 stops the music, so menu music is started again here once its volume is
  // above 0. This has to follow ApplyVolumes, which sets that volume. Other tracks are not
  // restarted here.
  if (musicSource && musicSource->clip && musicSource->clip == menuMusic &&
      musicSource->volume > 0.f && !musicSource->isPlaying())
    musicSource->Play();
  Save();
  PlaySfx(menuClick);
}

void SoundManager::SFXVolume(int direction) {
  const int steps = static_cast<int>(volSteps.size());
  setSfxVolume += (direction > 0) - (direction < 0);
  if (setSfxVolume >= steps) setSfxVolume = 0;
  if (setSfxVolume < 0) setSfxVolume = std::max(0, steps - 1);
  ApplyVolumes();
  Save();
  // Played after ApplyVolumes, so the click is heard at the new effects volume.
  PlaySfx(menuClick);
}

// Works in steps of ten percent: 0.72 becomes 7.2, then 7, then 70%. A factor that rounds to 0,
// such as 0.04, reads OFF.
std::string SoundManager::VolumeText(float factor) {
  const int percent = MyUtils::RoundHalfEven(static_cast<float>(factor * 10.f)) * 10;
  return percent <= 0 ? "OFF" : std::to_string(percent) + "%";
}

}  // namespace pursuit
