#pragma once
// A value that travels from `from` to `to` over `duration` seconds and then
// stays: pitch sweeps for jumps and lasers, cutoff sweeps for explosions.
// Exponential moves by equal ratios, which is how a pitch sweep sounds even.
#include <algorithm>
#include <cmath>

namespace pursuit::synth {

enum class SweepCurve { Linear, Exponential };

struct Sweep {
  float from = 1.f;
  float to = 1.f;
  float duration = 1.f;
  SweepCurve curve = SweepCurve::Exponential;

  float At(float t) const {
    const float u = duration > 0.f ? std::clamp(t / duration, 0.f, 1.f) : 1.f;
    if (curve == SweepCurve::Exponential && from > 0.f && to > 0.f)
      return from * std::pow(to / from, u);
    return from + (to - from) * u;
  }
};

}  // namespace pursuit::synth
