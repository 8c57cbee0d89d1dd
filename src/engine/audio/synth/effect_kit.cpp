/*
 * Shapes or fills mono sample buffers: a saturator, seeded noise, a loop trimmer and a bell that
 * is added to what is already there.
 */
#include "engine/audio/synth/effect_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/core/random.h"

namespace pursuit::synth {

void Saturate(Samples& s, float drive) {
  // drive must not be 0, as tanh(0) would make norm infinite. With drive 2, 0.5 becomes 0.762 /
  // 0.964, about 0.79.
  const float norm = 1.f / std::tanh(drive);
  for (float& v : s) v = std::tanh(drive * v) * norm;
}

Samples PeriodicNoise(size_t frames, uint64_t seed) {
  Random random(seed);
  Samples s(frames);
  for (float& v : s) v = random.Value() * 2.f - 1.f;
  return s;
}

void KeepSecondPeriod(Samples& twoPeriods) {
  // The length must be even for the halves to be equal periods.
  const size_t half = twoPeriods.size() / 2;
  twoPeriods.erase(twoPeriods.begin(), twoPeriods.begin() + static_cast<std::ptrdiff_t>(half));
}

void AddBell(Samples& out, size_t at, float hz, float gain, float seconds) {
  if (at >= out.size()) return;
  const size_t n = std::min(FramesFor(seconds), out.size() - at);
  static constexpr float kRatios[] = {1.f, 2.76f, 5.4f};
  static constexpr float kGains[] = {1.f, 0.4f, 0.18f};
  for (int p = 0; p < 3; ++p) {
    Oscillator osc(Waveform::Sine);
    ExpDecay decay(seconds / (1.f + p));
    const float f = hz * kRatios[p];
    // A partial this near half the sample rate is dropped; above that limit it would fold back as
    // a false lower tone.
    if (f > 0.45f * kSampleRate) continue;
    for (size_t i = 0; i < n; ++i) {
      // A 2 ms rise keeps the strike from clicking.
      const float rise = std::min(1.f, static_cast<float>(i) / 88.f);
      out[at + i] += gain * kGains[p] * rise * osc.Next(f) * decay.Next();
    }
  }
}

}  // namespace pursuit::synth
