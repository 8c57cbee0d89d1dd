#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
  const auto channels = static_cast<uint16_t>(clip.channels());
  const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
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
    const float c = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    log::Platform("cannot write \"{}\"", path);
    return false;
  }
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) log::Platform("writing \"{}\" failed", path);
  return ok && closed;
}

}  // namespace pursuit
