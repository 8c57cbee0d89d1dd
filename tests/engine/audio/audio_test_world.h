#pragma once
// A tiny world with an audio system and helpers to make clips and read mixes.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace pursuit::test {

// A mono clip holding one value throughout.
inline ClipPtr ConstantClip(float value, size_t frames, const char* name = "constant") {
  return AudioClip::Create(name, 1, std::vector<float>(frames, value));
}

// A mono clip whose frame i holds 0.5 i / frames, so a mix shows where it read
// (kept below the mix's soft-clip knee).
inline ClipPtr RampClip(size_t frames) {
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i)
    s[i] = 0.5f * static_cast<float>(i) / static_cast<float>(frames);
  return AudioClip::Create("ramp", 1, std::move(s));
}

// A mono sine with a whole number of periods in the clip.
inline ClipPtr SineClip(int periods, size_t frames, float amplitude = 0.5f) {
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * periods *
                                                   static_cast<double>(i) / frames));
  return AudioClip::Create("sine", 1, std::move(s));
}

struct AudioWorld {
  World world{7};
  AudioSystem& audio = world.AddSystem<AudioSystem>(world);

  AudioSource& Source(ClipPtr clip, bool play = true) {
    GameObject& go = world.CreateObject("source");
    auto& s = go.AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    if (play) s.Play();
    return s;
  }
  // Mixes `frames` frames and returns them interleaved.
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * AudioSystem::kChannels);
    audio.Mix(out.data(), frames);
    return out;
  }
};

// Frames whose left channel is not silent.
inline int SoundingFrames(const std::vector<float>& stereo) {
  int n = 0;
  for (size_t i = 0; i < stereo.size(); i += 2) n += stereo[i] != 0.f ? 1 : 0;
  return n;
}

}  // namespace pursuit::test
