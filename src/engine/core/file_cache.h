#pragma once
// Work done once and kept: what takes long to make at start-up (the font atlas,
// the generated sounds) is written to the per-user cache folder and read back
// on later starts instead of being made again.
//
// A cache file holds one payload behind a header: a magic word, the format
// version, the key of what made it, the payload's length and a hash of the
// payload. A reader trusts a file only when all of them match, so a file that is
// damaged, cut short, left by another format or made from other inputs reads as
// missing and is made again; nothing a cache file holds can crash the game.
// Files are written under a unique temporary name and renamed into place, so a
// reader never sees half a file, even while two games write the same entry.
//
// The folder: $XDG_CACHE_HOME/pursuit when that is an absolute path, else
// $HOME/.cache/pursuit; with neither there is no cache and everything is made.
// One FileCache may be used from several threads at once (it holds only its path).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pursuit {

// A 64-bit hash that reads eight bytes a step: the keys of cache entries (a hash
// of what makes them) and the check of a payload that may be tens of megabytes.
class CacheHash {
 public:
  void Add(std::span<const uint8_t> bytes);
  void Add(std::string_view s) {
    Add(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
  }
  template <typename T>
  void AddValue(const T& v) {
    Add(std::span(reinterpret_cast<const uint8_t*>(&v), sizeof v));
  }
  uint64_t value() const;

 private:
  uint64_t hash_ = 0x9E3779B97F4A7C15ULL;
  uint64_t length_ = 0;
};

class FileCache {
 public:
  static constexpr std::string_view kAppFolder = "pursuit";
  static constexpr uint32_t kFormatVersion = 1;

  // No folder: Load finds nothing and Store keeps nothing.
  FileCache() = default;
  explicit FileCache(std::string folder);
  // The folder the environment names (see above), or no cache.
  static FileCache FromEnvironment();
  // The folder for these variables; empty when neither gives an absolute path.
  static std::string ResolveFolder(std::string_view xdgCacheHome, std::string_view home);

  bool enabled() const { return !folder_.empty(); }
  const std::string& folder() const { return folder_; }
  // The file of an entry. Names are the game's own: letters, digits, '_', '-'
  // and '.', not starting with '.'; any other name is refused (empty path).
  std::string PathOf(std::string_view name) const;

  // The payload kept under `name` for `key`; nothing when there is none or it is
  // damaged or stale (a line on the development log says which).
  std::optional<std::vector<uint8_t>> Load(std::string_view name, uint64_t key) const;
  // Keeps `payload` under `name` for `key`, creating the folder when missing.
  // False when it cannot be written (a platform-log line); the game goes on.
  bool Store(std::string_view name, uint64_t key, std::span<const uint8_t> payload) const;

 private:
  std::string folder_;
};

}  // namespace pursuit
