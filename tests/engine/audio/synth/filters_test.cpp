// Filters pass what they should and cut what they should.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/oscillator.h"

namespace pursuit::synth {
namespace {

// RMS gain of a filter on a sine of `hz`, after it settles.
float Gain(const std::function<float(float)>& filter, float hz) {
  Oscillator osc(Waveform::Sine);
  double in = 0.0, out = 0.0;
  for (int i = 0; i < 44100; ++i) {
    const float x = osc.Next(hz);
    const float y = filter(x);
    if (i >= 22050) {
      in += x * x;
      out += y * y;
    }
  }
  return static_cast<float>(std::sqrt(out / in));
}

TEST(Filters, OnePoleLowAndHighPassSplitAtTheCutoff) {
  struct Case {
    float hz, low, high;  // expected gains
  };
  // A one-pole low-pass falls as 1/sqrt(1 + (f/fc)^2), about 3 dB down at fc; the
  // high-pass is what the low-pass leaves of the input.
  const Case cases[] = {{50.f, 1.f, 0.05f}, {1000.f, 0.707f, 0.707f}, {10000.f, 0.1f, 0.93f}};
  for (const Case& c : cases) {
    OnePoleLowPass lp(1000.f);
    OnePoleHighPass hp(1000.f);
    EXPECT_NEAR(Gain([&](float x) { return lp.Process(x); }, c.hz), c.low, 0.05f) << c.hz;
    EXPECT_NEAR(Gain([&](float x) { return hp.Process(x); }, c.hz), c.high, 0.06f) << c.hz;
  }
}

TEST(Filters, BandPassPeaksAtItsCentreAndNarrowsWithQ) {
  for (float q : {1.f, 8.f}) {
    StateVariableFilter f(2000.f, q);
    auto band = [&](float x) {
      f.Process(x);
      return f.band();
    };
    EXPECT_NEAR(Gain(band, 2000.f), 1.f, 0.03f) << q;
    const float off = Gain(band, 4000.f);
    if (q > 4.f) {
      EXPECT_LT(off, 0.1f);
    } else {
      EXPECT_GT(off, 0.4f);
    }
    EXPECT_LT(Gain(band, 200.f), q > 4.f ? 0.02f : 0.15f);
  }
}

TEST(Filters, StateVariableLowAndHighPass) {
  StateVariableFilter lp(500.f, 0.707f);
  auto low = [&](float x) {
    lp.Process(x);
    return lp.low();
  };
  EXPECT_NEAR(Gain(low, 50.f), 1.f, 0.02f);
  EXPECT_LT(Gain(low, 5000.f), 0.02f);  // 12 dB per octave
  StateVariableFilter hp(500.f, 0.707f);
  auto high = [&](float x) {
    hp.Process(x);
    return hp.high();
  };
  EXPECT_LT(Gain(high, 50.f), 0.02f);
  EXPECT_NEAR(Gain(high, 8000.f), 1.f, 0.02f);
}

TEST(Filters, StaysStableWhileTheCutoffSweepsAndAtExtremes) {
  StateVariableFilter f(100.f, 20.f);
  Oscillator noise(Waveform::Noise, 4);
  for (int i = 0; i < 44100; ++i) {
    if (i % 16 == 0) f.Set(50.f + (i % 4410) * 5.f, 20.f);
    f.Process(noise.Next(0.f));
    ASSERT_TRUE(std::isfinite(f.low()) && std::fabs(f.band()) < 10.f) << i;
  }
  for (float hz : {0.f, -5.f, 1e6f, NAN}) {
    StateVariableFilter g(hz, 0.f);
    OnePoleLowPass l(hz);
    for (int i = 0; i < 1000; ++i) {
      g.Process(1.f);
      ASSERT_TRUE(std::isfinite(g.low()) && std::isfinite(l.Process(1.f)));
    }
  }
}

}  // namespace
}  // namespace pursuit::synth
