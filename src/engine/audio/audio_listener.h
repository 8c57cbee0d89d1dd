#pragma once
// The ears of the scene, usually on the camera: positioned sources fade with
// their distance from it. The game's effects volume and the pause of all sound
// are global, as the options menu and the pause menu treat them; they live in the
// world's audio system and these static calls reach it.
#include "engine/core/component.h"

namespace pursuit {

class AudioSystem;

class AudioListener : public Cloneable<AudioListener> {
 public:
  // 0 .. 1, applied to every source that does not ignore it. Without an audio
  // system the setters do nothing and the getters read 1 and false.
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool on);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Registration {
    Registration() = default;
    Registration(const Registration&) {}
    Registration& operator=(const Registration&) = delete;
    AudioSystem* system = nullptr;
  };
  Registration registration_;
};

}  // namespace pursuit
