// Oscillators sound at the frequency asked, stay in range and are repeatable.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/synth/oscillator.h"

namespace pursuit::synth {
namespace {

// Upward zero crossings in `n` samples of `osc` at `hz`.
int RisingCrossings(Oscillator& osc, float hz, int n) {
  int count = 0;
  // The first sample only gives the loop something to compare with; it is never counted.
  float previous = osc.Next(hz);
  for (int i = 1; i < n; ++i) {
    const float v = osc.Next(hz);
    // Strict on one side only, so a sample landing on zero counts once: -0.1, 0, 0.1 is one
    // crossing.
    if (previous < 0.f && v >= 0.f) ++count;
    previous = v;
  }
  return count;
}

TEST(Oscillator, EachShapeRunsAtItsFrequency) {
  const Waveform shapes[] = {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle};
  const float freqs[] = {55.f, 440.f, 1000.f, 3520.f};
  for (Waveform w : shapes) {
    for (float hz : freqs) {
      Oscillator osc(w);
      // One second: one rising crossing per period.
      EXPECT_NEAR(RisingCrossings(osc, hz, 44100), hz, 1.f)
          << static_cast<int>(w) << " at " << hz;
    }
  }
}

TEST(Oscillator, BlockRenderMatchesSampleBySample) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
    Oscillator a(w), b(w);
    // An uneven pulse makes the square's two edges differ in place, so a block form that ignored
    // the width would show.
    a.pulseWidth = b.pulseWidth = 0.3f;
    std::vector<float> block(5000);
    a.Render(523.25f, block.data(), block.size());
    // Exact equality, not nearness: callers may switch between Render and Next, and the equal
    // phase below lets them do so mid-note.
    for (size_t i = 0; i < block.size(); ++i) ASSERT_EQ(block[i], b.Next(523.25f)) << i;
    EXPECT_DOUBLE_EQ(a.phase(), b.phase());
  }
}

TEST(Oscillator, ShapesStayInRangeAndStartAtZero) {
  // Square and Noise are left out of the zero start and tested only for range below.
  for (Waveform w : {Waveform::Sine, Waveform::Saw, Waveform::Triangle}) {
    Oscillator osc(w);
    EXPECT_NEAR(osc.Next(100.f), 0.f, 1e-6f) << static_cast<int>(w);
  }
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle,
                     Waveform::Noise}) {
    Oscillator osc(w, 5);
    for (int i = 0; i < 44100; ++i) {
      // At 7000 Hz a period is just 6.3 samples, so the smoothed edges take up much of it.
      const float v = osc.Next(7000.f);
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_LE(std::fabs(v), 1.1f) << static_cast<int>(w);  // polyBLEP may overshoot a little
    }
  }
}

TEST(Oscillator, SineTableIsAccurate) {
  for (int i = 0; i < 1000; ++i) {
    // Phases run from -3 to about 9.36, so negative values and those past one period must wrap.
    const double phase = i * 0.01237 - 3.0;
    EXPECT_NEAR(SineOfPhase(phase), std::sin(2.0 * std::numbers::pi * phase), 2e-6);
  }
}

TEST(Oscillator, NoiseIsSeededCenteredAndHeldAtAFrequency) {
  Oscillator a(Waveform::Noise, 9), b(Waveform::Noise, 9), c(Waveform::Noise, 10);
  double sum = 0.0;
  bool differs = false;
  for (int i = 0; i < 44100; ++i) {
    const float va = a.Next(0.f);
    ASSERT_EQ(va, b.Next(0.f));
    // The |= does not short-circuit, so c advances on every pass and stays in step with a.
    differs |= va != c.Next(0.f);
    sum += va;
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / 44100.0, 0.0, 0.02);
  // At 441 Hz a value is held for 100 samples.
  Oscillator held(Waveform::Noise, 3);
  int changes = 0;
  float previous = held.Next(441.f);
  for (int i = 1; i < 44100; ++i) {
    const float v = held.Next(441.f);
    changes += v != previous ? 1 : 0;
    previous = v;
  }
  // One second holds 441 values and so about 440 changes; the tolerance allows for phase rounding
  // at the ends.
  EXPECT_NEAR(changes, 441, 2);
}

TEST(Oscillator, BadFrequenciesDoNotBreakIt) {
  // One oscillator takes all the bad values in turn, so a NaN must not stay behind in its phase.
  Oscillator osc(Waveform::Square);
  for (float hz : {NAN, INFINITY, -440.f, 1e9f}) {
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(std::isfinite(osc.Next(hz)));
  }
}

}  // namespace
}  // namespace pursuit::synth
