#pragma once
// A tiny world for the sound components: the preferences store in memory, the
// mixer, and optionally a sound manager with short tones for its clips.
#include <memory>
#include <vector>

#include "audio/sound_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/store/prefs_system.h"

namespace pursuit::test {

inline ClipPtr Tone(const char* name) {
  return AudioClip::Create(name, 1, std::vector<float>(4410, 0.25f));
}

struct SoundTestWorld {
  World world;
  AudioSystem* audio;
  SoundManager* sound = nullptr;

  SoundTestWorld() {
    world.AddSystem<PrefsSystem>();
    audio = &world.AddSystem<AudioSystem>(world);
  }
  // A sound manager woken as the boot scenes wake it; `setUp` fills its clips
  // before it first becomes active.
  template <typename SetUp>
  SoundManager& MakeSoundManager(SetUp setUp) {
    GameObject& go = world.CreateObject("SoundManager");
    go.SetActive(false);
    sound = &go.AddComponent<SoundManager>();
    setUp(*sound);
    go.SetActive(true);
    Frame();
    return *sound;
  }
  SoundManager& MakeSoundManager() {
    return MakeSoundManager([](SoundManager& s) { s.menuClick = Tone("click"); });
  }
  void Frame() { world.Frame(1 / 60.0); }
};

}  // namespace pursuit::test
