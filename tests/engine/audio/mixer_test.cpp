// The mix: voices add up, volumes multiply, and the sum never leaves [-1, 1].
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/soft_clip.h"
#include "engine/core/log.h"
#include "audio_test_world.h"

namespace pursuit {
namespace {

using test::AudioWorld;
using test::ConstantClip;

// Follows a sample from the voices to the output: per-voice gain, the sum, then the soft clip.
// SoftClip is tested alone first, because the voice table later uses it to work out its expected
// peaks. The Mixer tests each build a fresh AudioWorld, so no volume or voice carries over from
// one row to the next. Two of them drive the mix through World::Frame instead of calling Mix, to
// cover who sets the pace.
TEST(SoftClip, PassesTheNormalRangeAndBendsOnlyThePeaks) {
  struct Case {
    float in, lo, hi;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.f, 0.f, 0.f},          {0.5f, 0.5f, 0.5f},       {-0.75f, -0.75f, -0.75f},
      {0.9f, 0.85f, 0.9f},      {1.f, 0.9f, 0.96f},       {1.5f, 0.99f, 1.f},
      {-1.5f, -1.f, -0.99f},    {40.f, 0.999f, 1.f},      {inf, 1.f, 1.f},
      {-inf, -1.f, -1.f},
  };
  for (const Case& c : cases) {
    const float out = SoftClip(c.in);
    EXPECT_GE(out, c.lo) << c.in;
    EXPECT_LE(out, c.hi) << c.in;
  }
  // NaN stands apart from the table because its result is pinned to exactly 0: a bad sample
  // becomes silence.
  EXPECT_EQ(SoftClip(std::numeric_limits<float>::quiet_NaN()), 0.f);
}

TEST(SoftClip, IsMonotonicAndSmoothThroughTheKnee) {
  float previous = SoftClip(0.f);
  for (int i = 1; i <= 4000; ++i) {
    const float x = i * 0.001f;
    const float y = SoftClip(x);
    EXPECT_GE(y, previous) << x;
    // Past 1.5 the curve is so flat near 1 that neighbouring steps may round to the same float, so
    // only non-decreasing is asked there.
    if (x < 1.5f) {
      EXPECT_GT(y, previous) << x;
    }
    // Slope stays at or below 1 everywhere: no step at the knee.
    EXPECT_LE(y - previous, 0.001f + 1e-6f) << x;
    previous = y;
  }
}

TEST(Mixer, SumsVoicesAndClipsTheSum) {
  struct Case {
    std::vector<float> voices;
    float expected;
  };
  const Case cases[] = {
      {{}, 0.f},
      {{0.25f}, 0.25f},
      {{0.25f, 0.25f}, 0.5f},
      {{0.5f, -0.5f}, 0.f},
      {{0.4f, 0.3f, -0.1f}, 0.6f},
      {{0.5f, 0.5f}, SoftClip(1.f)},
      {{0.9f, 0.9f, 0.9f}, SoftClip(2.7f)},
      {{-1.f, -1.f, -1.f, -1.f}, SoftClip(-4.f)},
  };
  // The voices must be added before the curve is applied, and it is applied once: three voices of
  // 0.9 give SoftClip(2.7), not a sum of three bent values.
  for (const Case& c : cases) {
    AudioWorld w;
    for (float v : c.voices) w.Source(ConstantClip(v, 1000));
    const auto out = w.Mix(500);
    // Starts at sample 0, so a new voice must enter at its full level with no fade-in.
    for (size_t i = 0; i < out.size(); ++i) {
      ASSERT_NEAR(out[i], c.expected, 1e-6f) << "sample " << i;
      ASSERT_LE(std::fabs(out[i]), 1.f);
    }
  }
}

TEST(Mixer, MonoClipsFeedBothChannelsAndStereoClipsKeepTheirSides) {
  AudioWorld w;
  w.Source(ConstantClip(0.2f, 100));
  w.Source(AudioClip::Create("stereo", 2, std::vector<float>{0.3f, -0.1f, 0.3f, -0.1f}));
  // Left is 0.2 + 0.3 and right is 0.2 - 0.1. The stereo clip holds just two frames, so no more
  // are mixed.
  const auto out = w.Mix(2);
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
  EXPECT_NEAR(out[1], 0.1f, 1e-6f);
}

TEST(Mixer, VolumeMuteAndListenerVolumeMultiply) {
  struct Case {
    float volume;
    bool mute;
    float listener;
    bool ignoreListener;
    float expected;
  };
  // Volume is held to 0..1, so 3 sounds like 1 and -1 is silent; NaN is silent too. Ignoring the
  // listener drops only that factor: 0.5 * 0.5 = 0.25 whatever the 0.2.
  const Case cases[] = {
      {1.f, false, 1.f, false, 0.5f},   {0.5f, false, 1.f, false, 0.25f},
      {1.f, false, 0.5f, false, 0.25f}, {0.5f, false, 0.5f, false, 0.125f},
      {1.f, false, 0.f, false, 0.f},    {1.f, false, 0.f, true, 0.5f},
      {0.5f, false, 0.2f, true, 0.25f}, {1.f, true, 1.f, false, 0.f},
      {3.f, false, 1.f, false, 0.5f},   {-1.f, false, 1.f, false, 0.f},
      {std::numeric_limits<float>::quiet_NaN(), false, 1.f, false, 0.f},
  };
  for (const Case& c : cases) {
    AudioWorld w;
    auto& s = w.Source(ConstantClip(0.5f, 1000));
    s.volume = c.volume;
    s.mute = c.mute;
    s.ignoreListenerVolume = c.ignoreListener;
    AudioListener::SetVolume(c.listener);
    const auto out = w.Mix(100);
    EXPECT_NEAR(out.back(), c.expected, 1e-6f)
        << "volume " << c.volume << " listener " << c.listener;
  }
}

TEST(Mixer, ListenerVolumeIsClampedAndReadBack) {
  AudioWorld w;
  AudioListener::SetVolume(2.f);
  EXPECT_EQ(AudioListener::volume(), 1.f);
  AudioListener::SetVolume(-0.5f);
  EXPECT_EQ(AudioListener::volume(), 0.f);
  AudioListener::SetVolume(0.3f);
  EXPECT_FLOAT_EQ(w.audio.listenerVolume(), 0.3f);
}

TEST(Mixer, AVolumeChangeRampsInsteadOfJumping) {
  AudioWorld w;
  auto& s = w.Source(ConstantClip(0.5f, 10000));
  // Gives the voice an old level to ramp from, since a voice's first mix does not fade in.
  w.Mix(100);
  s.volume = 0.f;
  const auto out = w.Mix(200);
  // First frame of the new chunk is still nearly the old level, then it falls to 0.
  EXPECT_GT(out[0], 0.45f);
  // Index 2 * kGainRampFrames is the left side of the first frame after the ramp, which must be
  // exactly 0.
  EXPECT_EQ(out[2 * kGainRampFrames], 0.f);
  for (int i = 1; i < kGainRampFrames; ++i) EXPECT_LE(out[2 * i], out[2 * (i - 1)]);
}

TEST(Mixer, NullOutputMixesEachFramesRealDeltaEvenAtTimeScaleZero) {
  AudioWorld w;
  w.audio.SetCapture(true);
  // One second of clip, as long as the whole run; each world frame takes 44100 / 60 = 735 of its
  // frames.
  w.Source(ConstantClip(0.5f, 44100));
  w.world.time().SetTimeScale(0.f);  // the menus
  for (int i = 0; i < 60; ++i) w.world.Frame(1.0 / 60.0);
  // 60 frames of 1/60 s: one second of sound, fractions carried between frames.
  EXPECT_NEAR(static_cast<double>(w.audio.framesMixed()), 44100.0, 1.0);
  EXPECT_EQ(w.audio.captured().size(), w.audio.framesMixed() * 2);
  EXPECT_NEAR(w.audio.captured()[1000], 0.5f, 1e-6f);
}

TEST(Mixer, AnAttachedDeviceTakesThePacingOver) {
  AudioWorld w;
  w.audio.SetDeviceAttached(true);
  w.Source(ConstantClip(0.5f, 44100));
  w.world.Frame(0.1);
  EXPECT_EQ(w.audio.framesMixed(), 0u);
}

TEST(AudioClip, RefusesChannelCountsAndPartialFrames) {
  std::vector<std::string> lines;
  log::SetSink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(AudioClip::Create("six", 6, std::vector<float>(12, 0.f)), nullptr);
  EXPECT_EQ(AudioClip::Create("odd", 2, std::vector<float>(3, 0.f)), nullptr);
  // The sink writes to a local vector, so it must be removed before the test returns.
  log::SetSink(nullptr);
  EXPECT_EQ(lines.size(), 2u);
  ClipPtr ok = AudioClip::Create("ok", 2, std::vector<float>(88200, 0.f));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->frames(), 44100u);
  EXPECT_FLOAT_EQ(ok->length(), 1.f);
}

}  // namespace
}  // namespace pursuit
