// Positioned sounds fade with their distance from the listener.
#include <gtest/gtest.h>

#include "engine/audio/distance_falloff.h"
#include "audio_test_world.h"

namespace pursuit {
namespace {

// Checks the fade twice: first as a bare curve, then through a whole mix. The table calls
// DistanceGain directly; the other tests put a source and listeners in an AudioWorld and read the
// left channel out of Mix. Positions and settings are written before the Mix that must show them.
// The clip holds a constant 0.4, so the output divided by 0.4 is the gain.
TEST(DistanceFalloff, CurvesByDistance) {
  struct Case {
    AudioRolloff mode;
    float distance, minD, maxD, gain;
  };
  const auto lin = AudioRolloff::Linear;
  const auto log = AudioRolloff::Logarithmic;
  // Linear falls evenly between the limits: at 8.5 in 1..11 it is (11 - 8.5) / 10 = 0.25.
  // Logarithmic is minimum over distance: 5 / 10 = 0.5.
  const Case cases[] = {
      {lin, 0.f, 1.f, 11.f, 1.f},   {lin, 1.f, 1.f, 11.f, 1.f},   {lin, 6.f, 1.f, 11.f, 0.5f},
      {lin, 8.5f, 1.f, 11.f, 0.25f}, {lin, 11.f, 1.f, 11.f, 0.f},  {lin, 50.f, 1.f, 11.f, 0.f},
      {log, 0.5f, 1.f, 100.f, 1.f}, {log, 2.f, 1.f, 100.f, 0.5f}, {log, 10.f, 5.f, 100.f, 0.5f},
      {log, 40.f, 1.f, 100.f, 0.025f}, {log, 400.f, 1.f, 100.f, 0.01f},  // held past max
      {log, -3.f, 1.f, 100.f, 1.f},  // nonsense distance: at the listener
      {lin, 5.f, 0.f, 0.f, 0.f},     // zero range: silent beyond it, no division by zero
      {log, 5.f, 0.f, 0.f, 0.001f / 0.001f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DistanceGain(c.mode, c.distance, c.minD, c.maxD), c.gain, 1e-5f)
        << static_cast<int>(c.mode) << " d=" << c.distance;
  }
}

TEST(DistanceFalloff, TheMixFadesByDistanceFromTheListenerAndBlends) {
  struct Case {
    float blend;
    float distance;
    float expected;
  };
  // Linear 0..10: at 5 units the full 3D gain is 0.5.
  const Case cases[] = {{0.f, 5.f, 0.4f},  {1.f, 5.f, 0.2f},  {0.5f, 5.f, 0.3f},
                        {1.f, 0.f, 0.4f},  {1.f, 20.f, 0.f},  {0.f, 20.f, 0.4f}};
  // The blend mixes full level with the distance gain: at blend 0.5 and 5 units, 0.4 * (0.5 + 0.5
  // * 0.5) = 0.3.
  for (const Case& c : cases) {
    test::AudioWorld w;
    GameObject& ears = w.world.CreateObject("camera");
    ears.AddComponent<AudioListener>();
    ears.transform.SetPosition({3.f, 10.f, 0.f});
    auto& s = w.Source(test::ConstantClip(0.4f, 1000));
    s.spatialBlend = c.blend;
    s.rolloffMode = AudioRolloff::Linear;
    s.minDistance = 0.f;
    s.maxDistance = 10.f;
    s.transform().SetPosition({3.f, 10.f, c.distance});
    EXPECT_NEAR(w.Mix(10)[0], c.expected, 1e-4f) << c.blend << " " << c.distance;
  }
}

TEST(DistanceFalloff, TheLastListenerEnabledHearsAndNoListenerMeansNoFade) {
  test::AudioWorld w;
  auto& s = w.Source(test::ConstantClip(0.4f, 100000));
  s.spatialBlend = 1.f;
  s.rolloffMode = AudioRolloff::Linear;
  s.minDistance = 0.f;
  s.maxDistance = 10.f;
  s.transform().SetPosition({0.f, 0.f, 5.f});
  EXPECT_NEAR(w.Mix(10)[0], 0.4f, 1e-5f);
  GameObject& near = w.world.CreateObject("near");
  near.AddComponent<AudioListener>();
  near.transform.SetPosition({0.f, 0.f, 5.f});
  GameObject& far = w.world.CreateObject("far");
  far.AddComponent<AudioListener>();
  far.transform.SetPosition({0.f, 0.f, 10.f});
  // Sample 198 is the left side of frame 99, late enough for the gain ramp from the earlier level
  // to be over.
  EXPECT_NEAR(w.Mix(100)[198], 0.2f, 1e-4f);
  far.SetActive(false);
  EXPECT_NEAR(w.Mix(100)[198], 0.4f, 1e-5f);
}

}  // namespace
}  // namespace pursuit
