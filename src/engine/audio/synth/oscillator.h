#pragma once
// The basic tone makers. Square and saw are band-limited at their jumps
// (polyBLEP), so high notes do not fold back into harsh aliases; sine reads a
// table. Noise draws from its own seeded generator, so a sound comes out the same
// on every run; given a frequency it holds each value for one period, the grainy
// noise of old sound chips. Next() runs for every sample of every note, so it is
// inline and keeps its phase in [0, 1) without calling floor().
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/random.h"

namespace pursuit::synth {

inline constexpr float kSampleRate = 44100.f;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

namespace detail {
inline constexpr int kSineTableSize = 4096;
extern const float* const kSineTable;  // kSineTableSize + 1 entries, one period

// The correction that rounds off a unit jump at phase 0 (polyBLEP).
inline float Blep(double t, double dt) {
  if (t < dt) {
    const double x = t / dt;
    return static_cast<float>(x + x - x * x - 1.0);
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return static_cast<float>(x * x + x + x + 1.0);
  }
  return 0.f;
}

inline float SineOf01(double phase01) {
  const double p = phase01 * kSineTableSize;
  const auto i = static_cast<int>(p);
  const auto f = static_cast<float>(p - i);
  return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * f;
}
}  // namespace detail

// sin(2π phase) for phase in any range; accurate to about 1e-6.
inline float SineOfPhase(double phase) { return detail::SineOf01(phase - std::floor(phase)); }

class Oscillator {
 public:
  explicit Oscillator(Waveform wave = Waveform::Sine, uint64_t seed = 1)
      : waveform(wave), noise_(seed) {}

  Waveform waveform;
  float pulseWidth = 0.5f;  // share of the period a square spends high

  // The next sample at `hz`; the phase then moves on by one sample. Each shape
  // starts at its zero crossing, rising. Noise at hz <= 0 (or above the sample
  // rate) is white.
  float Next(float hz) {
    double dt = std::fabs(static_cast<double>(hz)) / kSampleRate;
    if (!(dt < 1.0)) dt = waveform == Waveform::Noise ? 1.0 : 0.0;  // also catches NaN
    const double t = phase_;
    float out = 0.f;
    switch (waveform) {
      case Waveform::Sine:
        out = detail::SineOf01(t);
        break;
      case Waveform::Square: {
        const double pw = std::clamp(static_cast<double>(pulseWidth), 0.02, 0.98);
        out = t < pw ? 1.f : -1.f;
        double fall = t + 1.0 - pw;
        if (fall >= 1.0) fall -= 1.0;
        if (dt < 0.5) out += detail::Blep(t, dt) - detail::Blep(fall, dt);
        break;
      }
      case Waveform::Saw: {
        double s = t + 0.5;  // starts at 0, rising
        if (s >= 1.0) s -= 1.0;
        out = static_cast<float>(2.0 * s - 1.0);
        if (dt < 0.5) out -= detail::Blep(s, dt);
        break;
      }
      case Waveform::Triangle:
        out = static_cast<float>(t < 0.25 ? 4.0 * t : t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0);
        break;
      case Waveform::Noise:
        if (dt <= 0.0 || dt >= 1.0 || t + dt >= 1.0 || !started_) held_ = noise_.Value() * 2.f - 1.f;
        started_ = true;
        out = held_;
        break;
    }
    double next = t + dt;
    if (next >= 1.0) next -= 1.0;
    phase_ = next;
    return out;
  }
  // Writes `n` samples at a steady `hz`: the same as n calls of Next, faster.
  void Render(float hz, float* out, size_t n);
  void ResetPhase(double phase = 0.0) { phase_ = phase - std::floor(phase); }
  double phase() const { return phase_; }

 private:
  double phase_ = 0.0;  // in periods, [0, 1)
  float held_ = 0.f;
  bool started_ = false;
  Random noise_;
};

}  // namespace pursuit::synth
