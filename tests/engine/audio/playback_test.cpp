// How a source plays: pitch, looping, one-shots, stop and pause, the clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio_test_world.h"

namespace pursuit {
namespace {

using test::AudioWorld;
using test::ConstantClip;
using test::RampClip;
using test::SineClip;
using test::SoundingFrames;

// Plays known clips and works out from the samples where the source was reading. A constant clip
// shows whether and for how long a voice sounds, a ramp shows the clip position as a level, and a
// sine shows any break at the loop seam. The place in the clip moves only when Mix is called, so
// each test sets the source up, mixes a chosen number of frames and then checks the output, time()
// and isPlaying(). Left samples sit at even indices.
TEST(Playback, PitchChangesHowLongAClipLasts) {
  struct Case {
    float pitch;
    int sounding;
  };
  // The length is the clip's frames divided by the pitch: 4410 / 3 = 1470. The mix of 20000 frames
  // outlasts even the 8820 of half pitch, so the source must also have stopped by itself.
  const Case cases[] = {{1.f, 4410}, {2.f, 2205}, {0.5f, 8820}, {3.f, 1470}};
  for (const Case& c : cases) {
    AudioWorld w;
    auto& s = w.Source(ConstantClip(0.5f, 4410));
    s.pitch = c.pitch;
    const auto out = w.Mix(20000);
    EXPECT_EQ(SoundingFrames(out), c.sounding) << "pitch " << c.pitch;
    EXPECT_FALSE(s.isPlaying());
  }
}

TEST(Playback, PitchTwoReadsEveryOtherFrame) {
  AudioWorld w;
  auto& s = w.Source(RampClip(1000));
  s.pitch = 2.f;
  const auto out = w.Mix(400);
  // Output frame i reads clip frame 2i, which holds 0.5 * 2i / 1000 = i / 1000.
  for (int i = 0; i < 400; ++i) ASSERT_NEAR(out[2 * i], i / 1000.f, 1e-5f) << i;
  EXPECT_NEAR(s.time(), 800.f / AudioClip::kSampleRate, 1e-6f);
}

TEST(Playback, HalfPitchInterpolatesBetweenFrames) {
  AudioWorld w;
  auto& s = w.Source(RampClip(1000));
  s.pitch = 0.5f;
  const auto out = w.Mix(400);
  // Odd frames fall between two clip frames: i = 3 reads position 1.5, whose blended value is
  // 0.00075.
  for (int i = 0; i < 400; ++i) ASSERT_NEAR(out[2 * i], 0.25f * i / 1000.f, 1e-5f) << i;
}

TEST(Playback, ALoopWrapsWithoutASeam) {
  // A sine of whole periods looped at odd pitches must read as one unbroken sine.
  for (float pitch : {1.f, 1.37f, 0.61f}) {
    AudioWorld w;
    auto& s = w.Source(SineClip(5, 1000));
    s.loop = true;
    s.pitch = pitch;
    const int frames = 5000;
    const auto out = w.Mix(frames);
    // At pitch 1.37 the 5000 frames cover 6850 clip frames, so the seam is crossed six times,
    // mostly at fractional positions where the last frame must blend into the first.
    for (int i = 0; i < frames; ++i) {
      const double expected = 0.5 * std::sin(2.0 * std::numbers::pi * 5.0 * pitch * i / 1000.0);
      ASSERT_NEAR(out[2 * i], expected, 2e-3) << "pitch " << pitch << " frame " << i;
    }
    EXPECT_TRUE(s.isPlaying());
    EXPECT_LT(s.time(), 1000.f / AudioClip::kSampleRate);
  }
}

TEST(Playback, ALoopKeepsItsPlaceAcrossMixChunks) {
  AudioWorld w;
  auto& s = w.Source(RampClip(100));
  s.loop = true;
  std::vector<float> joined;
  // The chunks meet the seam in different ways: the second crosses it (37 to 101), the third ends
  // exactly on it at 200, and the last single frame must then read clip frame 0.
  for (int chunk : {37, 64, 99, 1}) {
    const auto out = w.Mix(chunk);
    joined.insert(joined.end(), out.begin(), out.end());
  }
  for (size_t i = 0; i < joined.size() / 2; ++i)
    ASSERT_NEAR(joined[2 * i], 0.5f * static_cast<float>(i % 100) / 100.f, 1e-6f) << i;
}

TEST(Playback, OneShotsOverlapEachOtherAndTheMainVoice) {
  AudioWorld w;
  auto& s = w.Source(ConstantClip(0.1f, 1000));
  ClipPtr shot = ConstantClip(0.2f, 300);
  s.PlayOneShot(shot);
  auto out = w.Mix(100);
  EXPECT_NEAR(out[0], 0.3f, 1e-6f);
  s.PlayOneShot(shot, 0.5f);  // the first is 100 frames in; this one overlaps it
  out = w.Mix(100);
  EXPECT_NEAR(out[0], 0.4f, 1e-6f);
  out = w.Mix(150);  // frames 200 .. 349
  EXPECT_NEAR(out[0], 0.4f, 1e-6f);
  EXPECT_NEAR(out[2 * 120], 0.2f, 1e-6f);  // the first ended at frame 300
  out = w.Mix(100);                         // frames 350 .. 449
  EXPECT_NEAR(out[2 * 60], 0.1f, 1e-6f);   // the second at 400
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST(Playback, OneShotsAloneKeepASourcePlayingAndTheOldestGivesWay) {
  AudioWorld w;
  auto& s = w.Source(nullptr, false);
  ClipPtr shot = ConstantClip(0.01f, 1000);
  // Mixing between starts gives each shot a different age, so that there is an oldest one.
  for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
    s.PlayOneShot(shot);
    w.Mix(10);
  }
  EXPECT_TRUE(s.isPlaying());
  s.PlayOneShot(shot);  // one too many: the first one started is dropped
  const auto out = w.Mix(1);
  // The level counts the voices: kMaxOneShots of them at 0.01 each, and not one more.
  EXPECT_NEAR(out[0], 0.01f * AudioSource::kMaxOneShots, 1e-6f);
  w.Mix(2000);
  EXPECT_FALSE(s.isPlaying());
}

TEST(Playback, PauseHoldsThePlaceAndStopForgetsIt) {
  AudioWorld w;
  auto& s = w.Source(RampClip(1000));
  w.Mix(300);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  // A pause must silence the very first frame, with no ramped tail.
  EXPECT_EQ(test::SoundingFrames(w.Mix(200)), 0);
  s.UnPause();
  auto out = w.Mix(1);
  // Frame 300 holds 0.5 * 300 / 1000 = 0.15, so the 200 paused frames did not move the place.
  EXPECT_NEAR(out[0], 0.15f, 1e-6f);
  s.Stop();
  EXPECT_EQ(s.time(), 0.f);
  EXPECT_EQ(test::SoundingFrames(w.Mix(100)), 0);
  s.Play();  // from the start again
  // Skips clip frame 0, which holds 0 and would look like silence; frame 1 holds 0.0005.
  w.Mix(1);
  out = w.Mix(1);
  EXPECT_NEAR(out[0], 0.0005f, 1e-6f);
}

TEST(Playback, SetTimeJumpsWithinTheClip) {
  AudioWorld w;
  auto& s = w.Source(RampClip(44100));
  // Half a second is frame 22050 of 44100, where the ramp holds 0.25.
  s.SetTime(0.5f);
  EXPECT_NEAR(w.Mix(1)[0], 0.25f, 1e-4f);
  s.SetTime(99.f);  // clamped to the last frame
  EXPECT_NEAR(w.Mix(1)[0], 0.5f, 1e-3f);
}

TEST(Playback, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
  AudioWorld w;
  auto& effect = w.Source(ConstantClip(0.1f, 1000));
  auto& music = w.Source(ConstantClip(0.2f, 1000));
  music.ignoreListenerPause = true;
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  auto out = w.Mix(100);
  EXPECT_NEAR(out[0], 0.2f, 1e-6f);
  EXPECT_EQ(effect.time(), 0.f);
  AudioListener::SetPause(false);
  out = w.Mix(1);
  EXPECT_NEAR(out[0], 0.3f, 1e-6f);
}

TEST(Playback, PitchFollowsTheTimeScaleOnlyWhenAsked) {
  struct Case {
    bool follow;
    float timeScale;
    float advanced;  // clip frames per output frame
  };
  const Case cases[] = {{false, 0.f, 1.f}, {false, 0.5f, 1.f}, {true, 0.5f, 0.5f},
                        {true, 0.f, 0.f},  {true, 1.f, 1.f}};
  for (const Case& c : cases) {
    AudioWorld w;
    auto& s = w.Source(RampClip(10000));
    s.pitchFollowsTimeScale = c.follow;
    w.world.time().SetTimeScale(c.timeScale);
    w.Mix(1000);
    // Multiplying by the sample rate turns seconds back into clip frames: following a scale of 0.5
    // gives 500, and a scale of 0 holds the place.
    EXPECT_NEAR(s.time() * AudioClip::kSampleRate, 1000.f * c.advanced, 1e-2f)
        << c.follow << " " << c.timeScale;
  }
}

TEST(Playback, PlayOnAwakeStartsOnActivationAndDeactivationSilences) {
  AudioWorld w;
  GameObject& go = w.world.CreateObject("siren");
  // Inactive first, so that the clip and loop are set before activation starts the source.
  // playOnAwake is left at its default here, unlike in AudioWorld::Source.
  go.SetActive(false);
  auto& s = go.AddComponent<AudioSource>();
  s.clip = ConstantClip(0.5f, 1000);
  s.loop = true;
  EXPECT_FALSE(s.isPlaying());
  go.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(w.audio.sourceCount(), 1u);
  go.SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(w.audio.sourceCount(), 0u);
  EXPECT_EQ(test::SoundingFrames(w.Mix(100)), 0);
}

TEST(Playback, ADestroyedSourceLeavesTheMix) {
  AudioWorld w;
  auto& s = w.Source(ConstantClip(0.5f, 100000));
  w.world.Destroy(&s.gameObject());
  // Looks only after a frame has run, so Destroy need not act at once.
  w.world.Frame(0.01);
  EXPECT_EQ(w.audio.sourceCount(), 0u);
  EXPECT_EQ(test::SoundingFrames(w.Mix(100)), 0);
}

TEST(Playback, ATemplateCopyKeepsSettingsButStartsSilent) {
  AudioWorld w;
  GameObject& tpl = w.world.CreateTemplate("copcar");
  auto& s = tpl.AddComponent<AudioSource>();
  s.clip = ConstantClip(0.25f, 1000);
  s.playOnAwake = false;
  s.volume = 0.5f;
  s.Play();  // playing on the template must not leak into copies
  GameObject* copy = w.world.Instantiate(tpl);
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_FLOAT_EQ(c->volume, 0.5f);
  // Only the copy is counted: a source on a template is not part of the mix.
  EXPECT_EQ(w.audio.sourceCount(), 1u);
  c->Play();
  EXPECT_NEAR(w.Mix(10)[0], 0.125f, 1e-6f);
}

}  // namespace
}  // namespace pursuit
