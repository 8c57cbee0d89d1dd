// Songs render to exact-length loops with notes where the patterns put them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth/sequencer.h"
#include "engine/core/log.h"

namespace pursuit::synth {
namespace {

Song OneTrack(std::string pattern, std::string arrangement, int bars, bool drums = false) {
  Song song;
  song.name = "test";
  song.bpm = 120.f;  // a step is 1/8 s = 5512.5 frames
  song.bars = bars;
  Track t;
  t.name = "t";
  t.drums = drums;
  t.instrument.waveform = Waveform::Sine;
  t.instrument.envelope = {0.002f, 0.05f, 0.8f, 0.3f};
  t.patterns = {std::move(pattern)};
  t.arrangement = std::move(arrangement);
  song.tracks.push_back(t);
  return song;
}

float RmsBetween(const AudioClip& clip, float from, float to) {
  const auto a = static_cast<size_t>(from * AudioClip::kSampleRate);
  const auto b = static_cast<size_t>(to * AudioClip::kSampleRate);
  double sum = 0.0;
  for (size_t i = a; i < b; ++i) sum += clip.Sample(i, 0) * clip.Sample(i, 0);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

TEST(Sequencer, TheLoopIsExactlyTheSongsLength) {
  const Song song = OneTrack("C4 . . . . . . . . . . . . . . .", "00", 2);
  ClipPtr clip = RenderSong(song);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frames(), 176400u);  // 2 bars of 4 beats at 120 BPM: 4 s
  EXPECT_DOUBLE_EQ(SongLength(song), 4.0);
}

TEST(Sequencer, NotesSoundOnTheirStepsAndRestsAreSilent) {
  // One note on step 4 (0.5 s) held two steps; nothing else.
  ClipPtr clip = RenderSong(OneTrack(". . . . C5 - . . . . . . . . . .", "0", 1));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(RmsBetween(*clip, 0.f, 0.49f), 0.f);
  EXPECT_GT(RmsBetween(*clip, 0.51f, 0.7f), 0.1f);
  EXPECT_LT(RmsBetween(*clip, 1.2f, 2.f), 1e-6f);  // held 0.25 s, released over 0.3 s
}

TEST(Sequencer, WhatRingsPastTheEndWrapsOntoTheStart) {
  // The last step's note rings on past the loop: it must be heard at the start.
  ClipPtr clip = RenderSong(OneTrack(". . . . . . . . . . . . . . . C5", "0", 1));
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(RmsBetween(*clip, 0.f, 0.1f), 0.05f);
  EXPECT_EQ(RmsBetween(*clip, 0.5f, 1.8f), 0.f);
}

TEST(Sequencer, TheLoopPlayedTwiceIsTheSongWrittenOutTwice) {
  // The strongest seam check: a loop of two bars must equal the first half of the
  // same music written as four bars, release tails and echoes included.
  Song once = OneTrack("C4 - E4 . G4 . . C5 - - - . B4 . . D5", "00", 2);
  once.tracks[0].echoSteps = 3;
  // Echoes are kept for a few seconds past the end; by then these have died away.
  once.tracks[0].echoFeedback = 0.35f;
  once.tracks[0].echoMix = 0.5f;
  Track drums;
  drums.name = "drums";
  drums.drums = true;
  drums.patterns = {"K . h . S . h . k . h . S . o h"};
  drums.arrangement = "00";
  once.tracks.push_back(drums);
  Song twice = once;
  twice.bars = 4;
  for (Track& t : twice.tracks) t.arrangement = "0000";
  // The same music has the same loudest sample, so both are normalised alike.
  ClipPtr a = RenderSong(once);
  ClipPtr b = RenderSong(twice);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->frames(), 2 * a->frames());
  for (size_t i = 0; i < a->frames(); ++i) {
    ASSERT_NEAR(a->Sample(i, 0), b->Sample(i, 0), 1e-4f) << i;
    ASSERT_NEAR(a->Sample(i, 0), b->Sample(i + a->frames(), 0), 1e-4f) << i;
  }
}

TEST(Sequencer, FaultsInTheSongAreNamedAndLeftSilent) {
  std::vector<std::string> lines;
  log::SetSink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
  // Bar 0 is fine, bar 1 names a missing pattern, and the arrangement is a bar short.
  Song song = OneTrack("C4 . . . . . . . . . . . . . . .", "05", 3);
  song.tracks[0].patterns.push_back("C4 . .");  // pattern 1: too short
  song.tracks[0].arrangement = "01";
  ClipPtr clip = RenderSong(song);
  Song bad = song;
  bad.bpm = 0.f;
  EXPECT_EQ(RenderSong(bad), nullptr);
  log::SetSink(nullptr);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frames(), 3u * 88200u);
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_GT(RmsBetween(*clip, 0.f, 0.2f), 0.05f);
  EXPECT_LT(RmsBetween(*clip, 2.2f, 6.f), 1e-6f);
}

}  // namespace
}  // namespace pursuit::synth
