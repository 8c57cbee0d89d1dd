#pragma once
// Generated sounds kept in the cache folder. A sound depends only on its recipe
// and the code that generates it, so the samples are kept under a key made of
// the recipe's name and a hash of the synthesiser's sources: a build with other
// synthesis code makes its sounds again, and a damaged entry is made again.
// The kept samples are the generated ones bit for bit.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/synth/sound_bank.h"

namespace pursuit {

class FileCache;

// The recipe's clip from `cache`, or synthesised now and kept there.
ClipPtr BuildCached(const SoundRecipe& recipe, const FileCache& cache);

std::string SoundCacheName(std::string_view recipe);
uint64_t SoundCacheKey(std::string_view recipe);

}  // namespace pursuit
