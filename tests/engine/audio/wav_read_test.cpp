// WAV files read into clips: the encodings we ship, resampling to the engine's
// rate, and files that are damaged or of a kind we do not read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace pursuit {
namespace {

using Bytes = std::vector<uint8_t>;

// WAV numbers are stored low byte first; bits above the sixteenth are dropped.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
// The low half goes first, so 44100 = 0xAC44 becomes 44 AC 00 00.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
Bytes Pcm16(std::initializer_list<int16_t> values) {
  Bytes b;
  // Going through uint16_t keeps the two's complement bits: -1 is stored as FF FF.
  for (int16_t v : values) Put16(b, static_cast<uint16_t>(v));
  return b;
}
Bytes Float32(std::initializer_list<float> values) {
  Bytes b;
  for (float v : values) {
    uint32_t u;
    // Copies the float's bit pattern; a plain conversion would store the rounded number instead.
    std::memcpy(&u, &v, 4);
    Put32(b, u);
  }
  return b;
}

// A chunk with its header; `size` other than the body's length makes a lying header.
Bytes Chunk(const char* tag, const Bytes& body, int64_t size = -1) {
  Bytes b(tag, tag + 4);
  // The size is an int64_t so that a claim of 0xffffffff stays apart from -1, which asks for the
  // true length.
  Put32(b, size < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(size));
  b.insert(b.end(), body.begin(), body.end());
  // Chunks start on even offsets. The pad byte is not counted in the size: a body of 3 bytes says
  // 3 but takes up 8 + 4 bytes in the file.
  if (body.size() % 2) b.push_back(0);
  return b;
}

// The defaults describe 16-bit mono PCM at 44.1 kHz, and each case overrides just the fields it is
// about. Designated initialisers must name the fields in the order they are declared here.
struct Fmt {
  uint16_t tag = 1, channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  int blockAlign = -1;  // -1: what the others say
  uint16_t subTag = 0;  // with tag 0xfffe: the sub-format
  // Bytes of the body to keep: 16 holds the plain format and 40 the extensible one. An extensible
  // case that leaves this at 16 loses its extension.
  size_t length = 16;
};
Bytes FmtChunk(const Fmt& f) {
  Bytes b;
  // Bytes per frame: 2 channels of 32 bits give 2 * 32 / 8 = 8. The 4-bit mono case comes out as
  // 0, yet it expects the encoding to be named as the reason, so the reader has to look at the
  // encoding before the frame size.
  const uint16_t align =
      f.blockAlign < 0 ? static_cast<uint16_t>(f.channels * f.bits / 8) : f.blockAlign;
  Put16(b, f.tag);
  Put16(b, f.channels);
  Put32(b, f.rate);
  // This is unsigned arithmetic and wraps for the absurd rate: 4000000000 * 2 is stored as
  // 3705032704.
  Put32(b, f.rate * align);
  Put16(b, align);
  Put16(b, f.bits);
  // The extension adds 2 + 2 + 4 + 2 + 14 = 24 bytes to the 16 of the plain format. The real
  // encoding is in the first two bytes of the 16-byte sub-format.
  if (f.tag == 0xfffe) {
    Put16(b, 22);      // extension size
    Put16(b, f.bits);  // valid bits
    Put32(b, 0);       // speaker mask
    Put16(b, f.subTag);
    const uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                  0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
    b.insert(b.end(), guidRest, guidRest + 14);
  }
  // The body is only ever cut, never padded, so asking for more than was written changes nothing.
  if (f.length < b.size()) b.resize(f.length);
  return Chunk("fmt ", b);
}

// Joins whole chunks, which bring their own padding, behind the form tag. The size counts the form
// and the chunks but not the 8 bytes before them, so a file without chunks says 4.
Bytes Riff(std::initializer_list<Bytes> chunks, const char* form = "WAVE") {
  Bytes body(form, form + 4);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  Put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

TEST(WavRead, TheEncodingsWeShipDecode) {
  const float nan = std::nanf("");
  // Integer samples are divided by half their range: 16384 / 32768 = 0.5, and in 8 bits, where 128
  // is silence, (64 - 128) / 128 = -0.5. That is why the highest values fall just short of 1. The
  // odd-sized LIST chunk makes the reader step over a pad byte to find the format.
  const struct {
    const char* what;
    Bytes file;
    int channels;
    std::vector<float> samples;
  } cases[] = {
      {"16-bit mono",
       Riff({FmtChunk({}), Chunk("data", Pcm16({0, 16384, -32768, 32767}))}),
       1,
       {0.f, 0.5f, -1.f, 32767.f / 32768.f}},
      {"8-bit stereo (unsigned)",
       Riff({FmtChunk({.channels = 2, .bits = 8}), Chunk("data", {128, 255, 0, 64})}),
       2,
       {0.f, 127.f / 128.f, -1.f, -0.5f}},
      {"float mono; NaN silent, overloads clamped",
       Riff({FmtChunk({.tag = 3, .bits = 32}), Chunk("data", Float32({0.25f, -0.75f, nan, 2.f}))}),
       1,
       {0.25f, -0.75f, 0.f, 1.f}},
      {"extensible PCM between odd-sized and trailing chunks",
       Riff({Chunk("LIST", {'a', 'b', 'c'}), FmtChunk({.tag = 0xfffe, .subTag = 1, .length = 40}),
             Chunk("data", Pcm16({-16384, 8192})), Chunk("junk", {1, 2, 3, 4})}),
       1,
       {-0.5f, 0.25f}},
      {"extensible float stereo",
       Riff({FmtChunk({.tag = 0xfffe, .channels = 2, .bits = 32, .subTag = 3, .length = 40}),
             Chunk("data", Float32({0.1f, -0.2f}))}),
       2,
       {0.1f, -0.2f}},
  };
  for (const auto& c : cases) {
    std::string error;
    ClipPtr clip = DecodeWav(c.file, "t", error);
    ASSERT_TRUE(clip) << c.what << ": " << error;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(clip->samples().size(), c.samples.size()) << c.what;
    for (size_t i = 0; i < c.samples.size(); ++i)
      EXPECT_FLOAT_EQ(clip->samples()[i], c.samples[i]) << c.what << " sample " << i;
  }
}

TEST(WavRead, OtherRatesAreResampledToTheEngineRate) {
  // 22.05 kHz doubles: every second frame lies half way between its neighbours.
  std::string error;
  ClipPtr half = DecodeWav(
      Riff({FmtChunk({.rate = 22050}), Chunk("data", Pcm16({0, 16384, -16384, 0}))}), "t", error);
  ASSERT_TRUE(half) << error;
  ASSERT_EQ(half->frames(), 8u);
  // Output frame i reads the source at i / 2. Frame 1 lies between 0 and 0.5 and gives 0.25; frame
  // 3 lies between 0.5 and -0.5 and gives 0. Frame 7 falls at 3.5, past the last source frame, and
  // is expected to be 0 like that frame.
  const float expected[] = {0.f, 0.25f, 0.5f, 0.f, -0.5f, -0.25f, 0.f, 0.f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(half->Sample(i, 0), expected[i]) << i;

  // 48 kHz stereo: one second stays one second, and a steady level stays put.
  Bytes data;
  for (int i = 0; i < 48000; ++i) {
    Put16(data, 8192);
    Put16(data, static_cast<uint16_t>(-8192));
  }
  ClipPtr fast =
      DecodeWav(Riff({FmtChunk({.channels = 2, .rate = 48000}), Chunk("data", data)}), "t", error);
  ASSERT_TRUE(fast) << error;
  // 48000 * 44100 / 48000 = 44100 frames. The last one reads the source near frame 47998.9, so
  // both channels must still be at their steady level there.
  EXPECT_EQ(fast->frames(), 44100u);
  EXPECT_FLOAT_EQ(fast->Sample(44099, 0), 0.25f);
  EXPECT_FLOAT_EQ(fast->Sample(44099, 1), -0.25f);
}

TEST(WavRead, DamagedAndUnsupportedFilesAreRefusedWithTheReason) {
  // Four bytes, which is two whole frames of the default format.
  const Bytes two = Pcm16({1, 2});
  // 600 * 8000 bytes are exactly 600 s at one byte per frame, so the two extra bytes put this just
  // over the limit. The total stays even and needs no padding.
  Bytes tooLong(600 * 8000 + 2, 128);  // ten minutes and a bit at 8 kHz, 8 bits
  const struct {
    const char* what;
    Bytes file;
    // Each file is refused for the fault in its label, and matching part of the message shows that
    // the intended check caught it. The 24-bit case, for instance, holds one whole 3-byte frame,
    // so its data length gives no cause for complaint.
    const char* reason;  // part of the message
  } cases[] = {
      {"empty", {}, "not a WAV"},
      {"other RIFF form", Riff({FmtChunk({}), Chunk("data", two)}, "AVI "), "not a WAV"},
      {"header only, cut short", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A'}, "not a WAV"},
      {"no chunks", Riff({}), "no format"},
      {"data before format", Riff({Chunk("data", two), FmtChunk({})}), "before its format"},
      {"no data", Riff({FmtChunk({})}), "no sound data"},
      {"short format chunk", Riff({FmtChunk({.length = 14}), Chunk("data", two)}), "too short"},
      {"short extensible format",
       Riff({FmtChunk({.tag = 0xfffe, .subTag = 1, .length = 18}), Chunk("data", two)}),
       "extensible"},
      {"ADPCM", Riff({FmtChunk({.tag = 2, .bits = 4}), Chunk("data", two)}), "encoding 2"},
      {"extensible ADPCM",
       Riff({FmtChunk({.tag = 0xfffe, .subTag = 2, .length = 40}), Chunk("data", two)}),
       "encoding 2"},
      {"24-bit PCM", Riff({FmtChunk({.bits = 24}), Chunk("data", {1, 2, 3})}), "24-bit PCM"},
      {"64-bit float", Riff({FmtChunk({.tag = 3, .bits = 64}), Chunk("data", two)}),
       "64-bit float"},
      {"no channels", Riff({FmtChunk({.channels = 0}), Chunk("data", two)}), "0 channels"},
      {"six channels", Riff({FmtChunk({.channels = 6}), Chunk("data", two)}), "6 channels"},
      {"rate 0", Riff({FmtChunk({.rate = 0}), Chunk("data", two)}), "sample rate 0"},
      {"absurd rate", Riff({FmtChunk({.rate = 4000000000u}), Chunk("data", two)}), "sample rate"},
      {"frame size that lies", Riff({FmtChunk({.blockAlign = 1}), Chunk("data", two)}),
       "frames of 1 bytes"},
      {"frame size 0", Riff({FmtChunk({.blockAlign = 0}), Chunk("data", two)}), "frames of 0"},
      {"data chunk claims 4 GB", Riff({FmtChunk({}), Chunk("data", two, 0xffffffff)}),
       "runs past the end"},
      {"data chunk one byte short", Riff({FmtChunk({}), Chunk("data", two, 5)}),
       "runs past the end"},
      {"format chunk claims more than the file", Riff({Chunk("fmt ", Bytes(16, 0), 1000)}),
       "\"fmt \" of 1000 bytes"},
      {"half a frame", Riff({FmtChunk({}), Chunk("data", {1, 2, 3})}), "not whole 2-byte"},
      {"empty data", Riff({FmtChunk({}), Chunk("data", {})}), "empty"},
      {"longer than ten minutes",
       Riff({FmtChunk({.rate = 8000, .bits = 8}), Chunk("data", tooLong)}), "at most 600 s"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeWav(c.file, "t", error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": got \"" << error << "\"";
  }
}

TEST(WavRead, EveryCutOrFlippedByteIsHandled) {
  // The file is 12 + 10 + 24 + 20 = 66 bytes long. The one-byte LIST chunk puts a pad byte among
  // those that get cut and changed.
  const Bytes good = Riff({Chunk("LIST", {'x'}), FmtChunk({.channels = 2}),
                           Chunk("data", Pcm16({1, -1, 300, -300, 5, 6}))});
  std::string error;
  ASSERT_TRUE(DecodeWav(good, "t", error)) << error;
  // The data chunk comes last, so every shorter prefix is missing part of it.
  for (size_t n = 0; n < good.size(); ++n) {
    // Cleared each time, so that a message left from the previous round cannot pass for this
    // one's.
    error.clear();
    EXPECT_FALSE(DecodeWav(std::span(good.data(), n), "t", error)) << n << " bytes";
    EXPECT_FALSE(error.empty()) << n;
  }
  // Damage anywhere decodes or is refused with a reason; the sanitizer build
  // checks that nothing is read outside the buffer.
  for (size_t at = 0; at < good.size(); ++at) {
    // The values cover zero, one, both sides of the sign bit and all bits set. Where one equals
    // the byte already there, the file is still good and simply decodes.
    for (uint8_t v : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
      Bytes bad = good;
      bad[at] = v;
      error.clear();
      ClipPtr clip = DecodeWav(bad, "t", error);
      // Exactly one of the two must come back: a clip with no message, or a message with no clip.
      EXPECT_EQ(clip == nullptr, !error.empty()) << "byte " << at << " = " << int(v);
      if (clip) {
        // Written as a positive range test so that NaN, which fails every comparison, fails here
        // too.
        for (float s : clip->samples()) EXPECT_TRUE(s >= -1.f && s <= 1.f);
      }
    }
  }
}

// Gives each test its own folder and gathers the log lines, so that a test can check both what was
// read and what was reported.
class WavFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = pursuit::testing::MakeTempDir("pursuit_wav_read_");
    ASSERT_FALSE(dir.empty());
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    log::SetSink([this](std::string_view, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    log::SetSink(nullptr);
    std::filesystem::remove_all(dir);
  }
  std::string Write(const char* name, const Bytes& b) {
    const auto path = (dir / name).string();
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    return path;
  }
  std::filesystem::path dir;
  std::vector<std::string> lines;
};

TEST_F(WavFiles, AWrittenClipReadsBackNamedAfterItsFile) {
  ClipPtr clip = AudioClip::Create("x", 2, {0.f, 0.5f, -0.5f, 1.f, 0.25f, -1.f});
  const auto path = (dir / "07_oil.wav").string();
  ASSERT_TRUE(WriteWav(*clip, path));
  ClipPtr back = ReadWav(path);
  ASSERT_TRUE(back);
  // The name comes from the file name without its extension; the clip's own name "x" is not
  // carried over.
  EXPECT_EQ(back->name(), "07_oil");
  EXPECT_EQ(back->channels(), 2);
  ASSERT_EQ(back->samples().size(), clip->samples().size());
  // Writing scales by 32767 and reading by 1 / 32768, so 1.0 comes back as 32767 / 32768, one step
  // low. The margin of 1.5 steps covers that and the rounding.
  for (size_t i = 0; i < clip->samples().size(); ++i)
    EXPECT_NEAR(back->samples()[i], clip->samples()[i], 1.5f / 32768.f) << i;
  EXPECT_TRUE(lines.empty());
}

TEST_F(WavFiles, FilesThatCannotBeReadGiveOneLineEach) {
  const std::string bad =
      Write("bad.wav", Riff({FmtChunk({.bits = 24}), Chunk("data", {1, 2, 3})}));
  const std::string huge = (dir / "huge.wav").string();
  Write("huge.wav", {});
  // One byte over the limit, so the size alone must be enough to refuse the file.
  std::filesystem::resize_file(huge, kMaxWavFileBytes + 1);  // sparse: costs no disk
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {(dir / "missing.wav").string(), "cannot read"},
      {dir.string(), "cannot read"},  // a folder
      {bad, "24-bit PCM"},
      {huge, "bytes, more than"},
  };
  for (const auto& c : cases) {
    // Emptied for each case so that the count below belongs to this file alone.
    lines.clear();
    EXPECT_FALSE(ReadWav(c.path)) << c.path;
    // Stops the test if nothing was logged, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << c.path;
    EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }
}

}  // namespace
}  // namespace pursuit
