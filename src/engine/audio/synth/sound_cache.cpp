/*
 * Wraps a recipe's builder in a file cache: a kept entry is decoded if it can be, and otherwise
 * the sound is built, encoded and stored under the same name and key.
 */
#include "engine/audio/synth/sound_cache.h"

#include "engine/core/byte_io.h"
#include "engine/core/file_cache.h"
#include "engine/core/log.h"
#include "synth_source_hash.h"

namespace pursuit {
namespace {

// Ten minutes of stereo: far beyond any sound the game makes.
constexpr size_t kMostSamples = size_t{AudioClip::kSampleRate} * 2 * 600;

// The order of name, channel count and samples is the file format; Decode must read them in the
// same order.
std::vector<uint8_t> Encode(const AudioClip& clip) {
  ByteWriter w;
  w.PutString(clip.name());
  w.Put(static_cast<uint32_t>(clip.channels()));
  w.PutArray(std::span<const float>(clip.samples()));
  return std::move(w.bytes());
}

ClipPtr Decode(std::span<const uint8_t> bytes) {
  ByteReader r(bytes);
  std::string name;
  uint32_t channels = 0;
  std::vector<float> samples;
  r.GetString(name, 256);
  r.Get(channels);
  r.GetArray(samples, kMostSamples);
  // The channel count is checked before the remainder is taken, so a stored 0 cannot divide by
  // zero. Bytes left over after the samples also make the entry invalid.
  if (!r.atEnd() || (channels != 1 && channels != 2) || samples.size() % channels != 0)
    return nullptr;
  return AudioClip::Create(std::move(name), static_cast<int>(channels), std::move(samples));
}

}  // namespace

std::string SoundCacheName(std::string_view recipe) {
  return "sound-" + std::string(recipe) + ".bin";
}

uint64_t SoundCacheKey(std::string_view recipe) {
  CacheHash h;
  h.AddValue(kSynthSourceHash);
  h.Add(recipe);
  h.AddValue(AudioClip::kSampleRate);
  return h.value();
}

ClipPtr BuildCached(const SoundRecipe& recipe, const FileCache& cache) {
  const std::string name = SoundCacheName(recipe.name);
  const uint64_t key = SoundCacheKey(recipe.name);
  if (auto kept = cache.Load(name, key)) {
    if (ClipPtr clip = Decode(*kept)) return clip;
    log::Dev("cache: {} does not hold a whole sound; making it again", name);
  }
  ClipPtr clip = recipe.build();
  // A failed build is not stored, so the next call tries again.
  if (clip) cache.Store(name, key, Encode(*clip));
  return clip;
}

}  // namespace pursuit
