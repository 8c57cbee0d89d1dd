#pragma once
// The world's cache folder (see FileCache). The program adds it; tests leave it
// out, so they make everything afresh and write nothing outside their folders.
#include <utility>

#include "engine/core/file_cache.h"
#include "engine/core/system.h"

namespace pursuit {

class CacheSystem : public WorldSystem {
 public:
  explicit CacheSystem(FileCache cache) : cache_(std::move(cache)) {}
  const FileCache& cache() const { return cache_; }

 private:
  FileCache cache_;
};

}  // namespace pursuit
