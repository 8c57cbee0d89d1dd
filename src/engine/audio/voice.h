#pragma once
// One playing copy of a clip: where it is in the clip and how loud it was last
// time it was mixed. A source owns a main voice (Play) and a few one-shot voices.
#include "engine/audio/audio_clip.h"

namespace pursuit {

struct Voice {
  ClipPtr clip;
  double position = 0.0;  // in clip frames; fractional while resampling
  float volumeScale = 1.f;
  // The gain of the previous mix chunk; the next chunk ramps from it so that a
  // volume change does not click. Negative: not mixed yet, start at the target.
  float lastGain = -1.f;
  bool active = false;

  void Start(ClipPtr c, float scale) {
    clip = std::move(c);
    position = 0.0;
    volumeScale = scale;
    lastGain = -1.f;
    active = clip != nullptr && clip->frames() > 0;
  }
  void Stop() { active = false; }
};

// Frames over which a gain change is spread at the start of a chunk (about 1.5 ms).
inline constexpr int kGainRampFrames = 64;

// Adds `frames` stereo frames of the voice into `out` (interleaved L R), reading
// the clip at `step` clip frames per output frame with linear interpolation, and
// moves the voice on. A looping voice wraps and interpolates across the join; a
// voice that runs off the end of its clip becomes inactive.
void MixVoice(Voice& voice, double step, bool loop, float gain, float* out, int frames);

}  // namespace pursuit
