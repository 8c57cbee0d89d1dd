/*
 * Turns clips into WAV bytes and back. Writing builds the whole file in memory and then saves it
 * in one go. Reading goes from ReadWav, which loads the file, to DecodeWav, which walks the
 * chunks, has ReadFormat vet the format, converts the samples to floats and resamples them to the
 * engine's rate. The later steps do not repeat the earlier checks: DecodeSample and Resample rely
 * on a vetted format and at least one frame. Decoding reports failure through an error string,
 * which ReadWav logs.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/log.h"

namespace pursuit {
namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// Readers: the caller has checked that the bytes are there.
uint16_t Get16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  // The top byte is widened before the shift because a plain int could not hold values of 0x80 and
  // up moved 24 bits.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
bool IsTag(std::span<const uint8_t> b, size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}
// A chunk name fit for a message, whatever bytes it holds.
std::string TagText(std::span<const uint8_t> b, size_t at) {
  std::string s;
  for (size_t i = at; i < at + 4; ++i) s.push_back(b[i] >= 0x20 && b[i] < 0x7f ? char(b[i]) : '?');
  return s;
}

constexpr uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xfffe;
constexpr uint32_t kMinRate = 8000, kMaxRate = 192000;

struct WavFormat {
  uint16_t tag, channels, blockAlign, bits;
  uint32_t rate;
};

// Returns a format only if every check passes; otherwise `error` holds the first one that failed.
// Callers may then count on 1 or 2 channels, a known sample size and a non-zero blockAlign.
std::optional<WavFormat> ReadFormat(std::span<const uint8_t> c, std::string& error) {
  if (c.size() < 16) {
    error = fmt::format("format chunk of {} bytes is too short", c.size());
    return std::nullopt;
  }
  WavFormat f{Get16(c, 0), Get16(c, 2), Get16(c, 12), Get16(c, 14), Get32(c, 4)};
  if (f.tag == kFormatExtensible) {
    // The sub-format's identifier starts with the plain format number.
    if (c.size() < 40) {
      error = fmt::format("extensible format chunk of {} bytes is too short", c.size());
      return std::nullopt;
    }
    // From here on the extensible form is judged by the same rules as a plain one.
    f.tag = Get16(c, 24);
  }
  if (f.tag != kFormatPcm && f.tag != kFormatFloat)
    error = fmt::format("encoding {} is neither integer PCM nor float", f.tag);
  else if (f.tag == kFormatPcm && f.bits != 8 && f.bits != 16)
    error = fmt::format("{}-bit PCM; only 8 and 16 bits are read", f.bits);
  else if (f.tag == kFormatFloat && f.bits != 32)
    error = fmt::format("{}-bit float; only 32 bits are read", f.bits);
  else if (f.channels != 1 && f.channels != 2)
    error = fmt::format("{} channels; only mono and stereo are read", f.channels);
  else if (f.rate < kMinRate || f.rate > kMaxRate)
    error = fmt::format("sample rate {} Hz is outside {} .. {} Hz", f.rate, kMinRate, kMaxRate);
  else if (f.blockAlign != f.channels * f.bits / 8)
    error = fmt::format("frames of {} bytes do not hold {} channels of {} bits", f.blockAlign,
                        f.channels, f.bits);
  else
    return f;
  return std::nullopt;
}

// Anything that is not 8 or 16 bits is taken as a 32-bit float, which holds only for a format
// ReadFormat accepted. In 8 bits, 0 gives -1, 128 gives 0 and 255 gives about 0.992.
float DecodeSample(const WavFormat& f, const uint8_t* p) {
  if (f.bits == 8) return (static_cast<float>(p[0]) - 128.f) / 128.f;  // unsigned
  // The cast to int16_t brings back the sign: bytes 00 80 make 0x8000, which is -32768 and so -1.
  if (f.bits == 16) return static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8))) / 32768.f;
  const uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  float v;
  std::memcpy(&v, &u, sizeof v);
  return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;  // no NaN reaches the mixer
}

// Linear interpolation between neighbouring frames: enough for speech and
// effects, which carry little near the top of the band.
std::vector<float> Resample(std::vector<float> in, int channels, uint32_t rate) {
  if (rate == static_cast<uint32_t>(AudioClip::kSampleRate)) return in;
  const size_t inFrames = in.size() / channels;
  // Adding rate / 2 rounds to the nearest frame count, and the 64-bit product cannot overflow on
  // long clips. A very short clip still yields one frame.
  const uint64_t outFrames = std::max<uint64_t>(
      1, (static_cast<uint64_t>(inFrames) * AudioClip::kSampleRate + rate / 2) / rate);
  const double step = static_cast<double>(rate) / AudioClip::kSampleRate;
  std::vector<float> out(outFrames * channels);
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = static_cast<double>(i) * step;
    const size_t a = std::min(static_cast<size_t>(pos), inFrames - 1);
    // At the end b equals a, so the difference is zero and the last frame is held, whatever t is.
    const size_t b = std::min(a + 1, inFrames - 1);
    const float t = static_cast<float>(pos - static_cast<double>(a));
    for (int c = 0; c < channels; ++c)
      out[i * channels + c] =
          in[a * channels + c] + (in[b * channels + c] - in[a * channels + c]) * t;
  }
  return out;
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
  const auto channels = static_cast<uint16_t>(clip.channels());
  const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // integer PCM
  Put16(b, channels);
  Put32(b, AudioClip::kSampleRate);
  Put32(b, AudioClip::kSampleRate * channels * 2u);
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float v : clip.samples()) {
    // Non-finite samples become silence and the rest is clamped, so the rounded value fits 16
    // bits: 1 gives 32767 and -1 gives -32767.
    const float c = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    log::Platform("cannot write \"{}\"", path);
    return false;
  }
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // Closed even after a short write, and its result counts, because buffered bytes may only fail
  // to reach the disk here.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) log::Platform("writing \"{}\" failed", path);
  return ok && closed;
}

ClipPtr DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string& error) {
  auto fail = [&](std::string why) {
    error = std::move(why);
    return ClipPtr();
  };
  if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE"))
    return fail("not a WAV file (no RIFF/WAVE header)");
  std::optional<WavFormat> format;
  std::optional<std::span<const uint8_t>> data;
  // Chunks follow one another, each padded to an even length; the first data
  // chunk ends the walk, so anything after it is never looked at.
  for (size_t at = 12; !data && at + 8 <= bytes.size();) {
    const uint32_t size = Get32(bytes, at + 4);
    const size_t body = at + 8;
    // Compared by subtraction, which cannot wrap because the loop condition guarantees body <=
    // bytes.size().
    if (size > bytes.size() - body)
      return fail(fmt::format("chunk \"{}\" of {} bytes runs past the end of the file",
                              TagText(bytes, at), size));
    const auto chunk = bytes.subspan(body, size);
    if (IsTag(bytes, at, "fmt ")) {
      // ReadFormat has already put the reason in `error`.
      if (!(format = ReadFormat(chunk, error))) return nullptr;
    } else if (IsTag(bytes, at, "data")) {
      if (!format) return fail("the sound data comes before its format");
      data = chunk;
    }
    // An odd size skips one pad byte: a 5-byte chunk at 12 has its body at 20 and the next chunk
    // at 26.
    at = body + size + (size & 1u);
  }
  if (!format) return fail("no format chunk");
  if (!data) return fail("no sound data");
  if (data->size() % format->blockAlign != 0)
    return fail(fmt::format("{} bytes of sound data are not whole {}-byte frames", data->size(),
                            format->blockAlign));
  const size_t frames = data->size() / format->blockAlign;
  if (frames == 0) return fail("the sound data is empty");
  // Length is checked before the float buffer is allocated.
  const double seconds = static_cast<double>(frames) / format->rate;
  if (seconds > kMaxWavSeconds)
    return fail(
        fmt::format("{:.0f} s of sound; at most {:.0f} s are read", seconds, kMaxWavSeconds));

  const size_t bytesPerSample = format->bits / 8u;
  std::vector<float> samples(frames * format->channels);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = DecodeSample(*format, data->data() + i * bytesPerSample);
  return AudioClip::Create(std::move(name), format->channels,
                           Resample(std::move(samples), format->channels, format->rate));
}

ClipPtr ReadWav(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    log::Platform("cannot read sound \"{}\": {}", path, ec.message());
    return nullptr;
  }
  if (size > kMaxWavFileBytes) {
    log::Platform("sound \"{}\" refused: {} bytes, more than the {} a sound may have", path, size,
                  kMaxWavFileBytes);
    return nullptr;
  }
  // Sized only after the limit check, so an oversized file is never loaded.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // A file that shrank since its size was taken gives a short read and counts as a failure.
  const bool ok = f && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) std::fclose(f);
  if (!ok) {
    log::Platform("cannot read sound \"{}\"", path);
    return nullptr;
  }
  std::string error;
  ClipPtr clip = DecodeWav(bytes, std::filesystem::path(path).stem().string(), error);
  if (!clip) log::Platform("sound \"{}\" refused: {}", path, error);
  return clip;
}

}  // namespace pursuit
