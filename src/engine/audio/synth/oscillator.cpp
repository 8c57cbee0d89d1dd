/*
 * Builds the one-period sine table and renders blocks of samples at a steady frequency. Render
 * works on a local copy of the phase and stores it back at the end, so calls of Render and Next on
 * one oscillator follow on without a jump.
 */
#include "engine/audio/synth/oscillator.h"

#include <array>
#include <numbers>

namespace pursuit::synth::detail {
namespace {

const std::array<float, kSineTableSize + 1> gSineTable = [] {
  std::array<float, kSineTableSize + 1> t{};
  // The loop includes i == kSineTableSize because SineOf01 interpolates towards entry i + 1, which
  // for the last interval is that extra one.
  for (int i = 0; i <= kSineTableSize; ++i)
    t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
  return t;
}();

}  // namespace

const float* const kSineTable = gSineTable.data();

}  // namespace pursuit::synth::detail

namespace pursuit::synth {

void Oscillator::Render(float hz, float* out, size_t n) {
  const double dt = std::fabs(static_cast<double>(hz)) / kSampleRate;
  // The negated test also sends NaN to Next, which then leaves the phase where it is.
  if (waveform == Waveform::Noise || !(dt < 0.5)) {
    for (size_t i = 0; i < n; ++i) out[i] = Next(hz);
    return;
  }
  // One loop per shape, so the shape is not decided again for every sample.
  double t = phase_;
  auto advance = [&] {
    t += dt;
    // One subtraction is enough, since dt is below 0.5 here.
    if (t >= 1.0) t -= 1.0;
  };
  switch (waveform) {
    case Waveform::Sine:
      for (size_t i = 0; i < n; ++i, advance()) out[i] = detail::SineOf01(t);
      break;
    case Waveform::Square: {
      const double pw = std::clamp(static_cast<double>(pulseWidth), 0.02, 0.98);
      for (size_t i = 0; i < n; ++i, advance()) {
        // Phase counted from the falling edge: with pw 0.25, t = 0.25 gives 0 and t = 0.5 gives
        // 0.25.
        double fall = t + 1.0 - pw;
        if (fall >= 1.0) fall -= 1.0;
        out[i] = (t < pw ? 1.f : -1.f) + detail::Blep(t, dt) - detail::Blep(fall, dt);
      }
      break;
    }
    case Waveform::Saw:
      for (size_t i = 0; i < n; ++i, advance()) {
        double s = t + 0.5;
        if (s >= 1.0) s -= 1.0;
        out[i] = static_cast<float>(2.0 * s - 1.0) - detail::Blep(s, dt);
      }
      break;
    case Waveform::Triangle:
      for (size_t i = 0; i < n; ++i, advance())
        out[i] =
            static_cast<float>(t < 0.25 ? 4.0 * t : t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0);
      break;
    case Waveform::Noise:
      break;
  }
  phase_ = t;
}

}  // namespace pursuit::synth
