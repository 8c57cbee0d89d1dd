/*
 * Computes filter coefficients from cutoff and resonance without touching the running state, so a
 * cutoff may move in mid-sound.
 */
#include "engine/audio/synth/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/oscillator.h"

namespace pursuit::synth {
namespace {
// Stopping below half the sample rate keeps the tan() in Set away from its pole; NaN or infinity
// becomes 1000 Hz.
float SafeCutoff(float hz) {
  return std::isfinite(hz) ? std::clamp(hz, 10.f, 0.45f * kSampleRate) : 1000.f;
}
}  // namespace

void OnePoleLowPass::SetCutoff(float hz) {
  a_ = 1.f - std::exp(-2.f * std::numbers::pi_v<float> * SafeCutoff(hz) / kSampleRate);
}

void StateVariableFilter::Set(float cutoffHz, float q) {
  // The trapezoidal (zero-delay) form, which stays stable at any cutoff.
  const float g = std::tan(std::numbers::pi_v<float> * SafeCutoff(cutoffHz) / kSampleRate);
  k_ = 1.f / std::max(std::isfinite(q) ? q : 0.707f, 0.05f);
  a1_ = 1.f / (1.f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace pursuit::synth
