// Envelopes pass through their corner points, and the fast block form agrees.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/signal.h"

namespace pursuit::synth {
namespace {

// Checks the envelope's formula by hand-worked points, then uses it as the reference for the block
// form. Level answers for one moment given the gate, the time the note is let go, while Render
// fills a whole buffer that must agree with it. ExpDecay keeps its state between Next calls, so
// its test counts samples.
TEST(Adsr, PassesThroughItsCornerPoints) {
  const Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    float t, gate, level;
  };
  const Case cases[] = {
      {0.f, 1.f, 0.f},     {0.05f, 1.f, 0.5f}, {0.1f, 1.f, 1.f},   {0.2f, 1.f, 0.75f},
      {0.3f, 1.f, 0.5f},   {0.8f, 1.f, 0.5f},  {1.2f, 1.f, 0.25f}, {1.4f, 1.f, 0.f},
      {3.f, 1.f, 0.f},     {-1.f, 1.f, 0.f},
      // Let go mid-attack: the release starts from where the attack had got to.
      {0.05f, 0.05f, 0.5f}, {0.25f, 0.05f, 0.25f}, {0.45f, 0.05f, 0.f},
      // Let go mid-decay.
      {0.2f, 0.2f, 0.75f}, {0.4f, 0.2f, 0.375f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(env.Level(c.t, c.gate), c.level, 1e-4f) << "t=" << c.t << " gate=" << c.gate;
  // The gate plus the release: 1 + 0.4.
  EXPECT_FLOAT_EQ(env.Length(1.f), 1.4f);
}

TEST(Adsr, BlockRenderMatchesLevel) {
  const Adsr shapes[] = {{0.1f, 0.2f, 0.5f, 0.4f}, {0.003f, 0.12f, 0.5f, 0.06f},
                         {0.f, 0.f, 1.f, 0.f},     {0.25f, 0.3f, 0.7f, 0.5f}};
  for (const Adsr& env : shapes) {
    for (float gate : {0.f, 0.002f, 0.05f, 0.2f, 1.f}) {
      // The extra 100 frames check that the tail stays at zero after the release.
      std::vector<float> block(FramesFor(env.Length(gate)) + 100);
      env.Render(gate, block.data(), block.size());
      for (size_t i = 0; i < block.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        ASSERT_NEAR(block[i], env.Level(t, gate), 2e-3f)
            << "attack " << env.attack << " gate " << gate << " frame " << i;
      }
    }
  }
}

TEST(ExpDecay, FallsSixtyDecibelsInItsTime) {
  ExpDecay d(0.5f);
  EXPECT_FLOAT_EQ(d.Next(), 1.f);
  float v = 1.f;
  // Starts at 1 because the first Next was already taken above.
  for (size_t i = 1; i < FramesFor(0.25f); ++i) v = d.Next();
  // Sixty decibels is a factor of 1e-3, so half the time gives its square root, about 0.032.
  EXPECT_NEAR(v, std::sqrt(1e-3f), 1e-3f);  // half the time: -30 dB
  for (size_t i = 0; i < FramesFor(0.25f); ++i) v = d.Next();
  EXPECT_NEAR(v, 1e-3f, 1e-4f);
}

}  // namespace
}  // namespace pursuit::synth
