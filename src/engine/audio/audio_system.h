#pragma once
// The world's audio service. It knows every active source and listener, holds the
// global listener volume and pause, and mixes all playing voices into stereo
// float frames for whatever output there is:
// - a real device (SdlAudioDevice) attaches itself and pulls frames with Mix()
//   as its queue runs low;
// - without one (headless runs, tests, a machine with no sound card) the system
//   mixes each frame's real delta itself into the null output, optionally kept in
//   a capture buffer, so voices move on and end exactly as they would when heard.
// Everything runs on the main thread; nothing here is touched from elsewhere
// (the sound bank is made on a worker, but only finished clips cross over).
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/system.h"

namespace pursuit {

class World;
class AudioSource;
class AudioListener;

class AudioSystem : public WorldSystem {
 public:
  static constexpr int kSampleRate = AudioClip::kSampleRate;
  static constexpr int kChannels = 2;

  explicit AudioSystem(World& world);

  float listenerVolume() const { return listenerVolume_; }
  // Clamped to 0 .. 1; NaN reads as 0.
  void SetListenerVolume(float v);
  bool paused() const { return paused_; }
  // Holds every source that does not ignore the listener's pause.
  void SetPaused(bool on) { paused_ = on; }

  // Writes `frames` interleaved stereo frames, each in [-1, 1], and moves every
  // playing voice on by that much.
  void Mix(float* out, int frames);
  uint64_t framesMixed() const { return framesMixed_; }

  // A device that pulls frames takes the pacing over from the null output.
  void SetDeviceAttached(bool on) { deviceAttached_ = on; }
  bool deviceAttached() const { return deviceAttached_; }

  // Whether the sounds are worth making: someone hears them (a device) or a
  // test or tool asked for them. A headless run leaves it off and makes none.
  bool soundsWanted() const { return deviceAttached_ || soundsAsked_; }
  void AskForSounds(bool on) { soundsAsked_ = on; }

  // The null output keeps what it mixed while capturing (for tests and tools).
  void SetCapture(bool on) { capturing_ = on; }
  const std::vector<float>& captured() const { return capture_; }
  void ClearCapture() { capture_.clear(); }

  // Sources and listeners register themselves while active.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);
  size_t sourceCount() const { return sources_.size(); }

  void OnLateFrame() override;

 private:
  // Volume, mute, listener volume and distance fade of one source.
  float SourceGain(const AudioSource& source, const Vec3* ears) const;

  World& world_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;  // the last one enabled is the one that hears
  std::vector<float> scratch_;
  std::vector<float> capture_;
  double pendingFrames_ = 0.0;
  uint64_t framesMixed_ = 0;
  float listenerVolume_ = 1.f;
  bool paused_ = false;
  bool deviceAttached_ = false;
  bool soundsAsked_ = false;
  bool capturing_ = false;
};

}  // namespace pursuit
