#pragma once
// An emitter on a scene object: engines, sirens, the sound manager's channels.
// It plays one clip at a time on its main voice (Play, Pause, Stop, time) and any
// number of short overlapping one-shots on top (PlayOneShot), all with its own
// volume, pitch and position. Sources play on the real-time clock, so menus at
// time scale 0 still have sound; an effect may ask for its pitch to follow the
// time scale instead, so that slow motion slows it down.
#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/audio/distance_falloff.h"
#include "engine/audio/voice.h"
#include "engine/core/component.h"

namespace pursuit {

class AudioSystem;

class AudioSource : public Cloneable<AudioSource> {
 public:
  static constexpr int kMaxOneShots = 8;

  ClipPtr clip;
  float volume = 1.f;  // 0 .. 1
  // Playback speed; 2 plays twice as fast and an octave up. 0 .. 3; 0 holds still.
  float pitch = 1.f;
  bool loop = false;
  // Starts the clip whenever the source becomes active.
  bool playOnAwake = true;
  bool mute = false;
  // 0: heard the same everywhere; 1: fully faded by distance from the listener.
  float spatialBlend = 0.f;
  float minDistance = 1.f;
  float maxDistance = 500.f;
  AudioRolloff rolloffMode = AudioRolloff::Logarithmic;
  // The music plays at its own volume, whatever the effects volume is.
  bool ignoreListenerVolume = false;
  bool ignoreListenerPause = false;
  // Effect sounds may slow down with the game: pitch × time scale (0 freezes them).
  bool pitchFollowsTimeScale = false;

  // Restarts the main voice from the beginning of `clip` (nothing without a clip).
  void Play();
  // Stops the main voice and every one-shot.
  void Stop();
  // Holds everything the source plays where it is; UnPause carries on from there.
  void Pause();
  void UnPause();
  // Plays `oneShot` over whatever else the source plays, at volume × volumeScale.
  // When all one-shot voices are busy, the one that has played longest gives way.
  void PlayOneShot(ClipPtr oneShot, float volumeScale = 1.f);

  // Puts `to` in the place of `from` (a stand-in for a sound still being made):
  // as the source's clip, and on the main voice, which starts `to` from its
  // beginning when it was playing `from`, paused or not.
  void ReplaceClip(const ClipPtr& from, const ClipPtr& to);

  // The main voice or a one-shot is sounding (a paused source is not).
  bool isPlaying() const;
  bool isPaused() const { return state_.paused; }
  // Seconds into the main voice's clip; setting it clamps to the clip.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  // --- for the audio system -------------------------------------------------
  // Clip frames advanced per output frame at this source's pitch.
  double PlaybackStep(float timeScale) const;
  Voice& mainVoice() { return state_.main; }
  std::array<Voice, kMaxOneShots>& oneShots() { return state_.oneShots; }

 private:
  // What is playing now. A template copy starts silent and unregistered, so this
  // part is never copied with the settings above.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
    Voice main;
    std::array<Voice, kMaxOneShots> oneShots;
    bool paused = false;
    AudioSystem* system = nullptr;
  };
  State state_;
};

}  // namespace pursuit
