// Clips written as WAV files carry the right header and samples.
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace pursuit {
namespace {

// Reads low byte first: 44 AC 00 00 gives 0xAC44 = 44100. The top byte is widened before the shift
// because a uint8_t promotes to int, where a byte of 0x80 or more would run into the sign bit.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
// The cast restores the sign: bytes 01 80 make 0x8001, which becomes -32767.
int16_t Read16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}

TEST(WavFile, WritesAStereoClipThatReadsBack) {
  const auto dir = pursuit::testing::MakeTempDir("pursuit_wav_test_");
  ASSERT_FALSE(dir.empty());
  const auto path = dir / "clip.wav";
  ClipPtr clip = AudioClip::Create("t", 2, {0.f, 1.f, -1.f, 0.5f, 2.f, NAN});
  ASSERT_TRUE(WriteWav(*clip, path.string()));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(dir);
  // Six samples of two bytes follow the 44-byte header. This must stop the test on failure, as the
  // reads below use fixed offsets.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 56 - 8 = 48.
  EXPECT_EQ(Read32(b, 4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Read16(b, 22), 2);                                     // channels
  EXPECT_EQ(Read32(b, 24), 44100u);                                // rate
  EXPECT_EQ(Read32(b, 28), 44100u * 4u);                           // bytes per second
  EXPECT_EQ(Read32(b, 40), 12u);                                   // data bytes
  // Samples scale by 32767, so 0.5 gives 16383.5 and rounds to 16384, and -1 gives -32767 rather
  // than -32768.
  const int16_t expected[] = {0, 32767, -32767, 16384, 32767, 0};  // clamped, NaN silent
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Read16(b, 44 + 2 * i), expected[i]) << i;
}

TEST(WavFile, AnUnwritablePathIsRefused) {
  ClipPtr clip = AudioClip::Create("t", 1, {0.f});
  int lines = 0;
  log::SetSink([&](std::string_view, std::string_view) { ++lines; });
  EXPECT_FALSE(WriteWav(*clip, "/nonexistent-dir/x.wav"));
  log::SetSink(nullptr);
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace pursuit
