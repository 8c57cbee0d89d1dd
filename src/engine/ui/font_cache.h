#pragma once
// The baked font atlas kept in the cache folder: baking the glyphs takes longer
// than the rest of the start-up together, and the result depends only on the
// font file, the bake size, the character set and the baking code, so it is
// done once and read back on every later start. An entry made from anything
// else, or damaged, is baked again and replaced; the font a player sees is
// the same either way.
#include <memory>
#include <string>

#include "engine/ui/font.h"

namespace pursuit {

class FileCache;

// Font::Load through `cache`: the kept atlas when it matches, else a fresh bake
// that is then kept. A file that is no font gives the box font, never kept.
std::shared_ptr<Font> LoadFontCached(const FileCache& cache,
                                     const std::string& path = Font::kDefaultPath,
                                     float bakeSize = Font::kDefaultBakeSize);

// The cache entry's name and key for the font file's bytes (for tests and tools).
std::string FontCacheName(const std::string& path, float bakeSize);
uint64_t FontCacheKey(const std::vector<unsigned char>& fontData, float bakeSize);

}  // namespace pursuit
