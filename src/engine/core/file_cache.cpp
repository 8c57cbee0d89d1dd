/*
 * Keeps byte payloads as files in one folder and returns them only when their header checks out.
 * Store writes header and payload to a temporary file and renames it over the entry; Load reads
 * the file whole, compares the header fields and strips them off. Both take their path from
 * PathOf, whose empty result stops them when there is no folder or the name is refused.
 */
#include "engine/core/file_cache.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/byte_io.h"
#include "engine/core/log.h"

namespace pursuit {
namespace {

constexpr uint64_t kMagic = 0x4548434143525550ULL;  // "PURSCACHE" cut to eight bytes
// Magic, version, reserved word, key, payload length and payload hash: 40 bytes. The sum must
// agree with the Put calls in Store and the Get calls in Load.
constexpr size_t kHeaderSize = 8 + 4 + 4 + 8 + 8 + 8;

// Spreads the input bits over the whole word. Each step can be undone, so two different inputs
// never give the same output.
uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ULL;
  h ^= h >> 33;
  return h;
}

uint64_t PayloadHash(std::span<const uint8_t> payload) {
  CacheHash h;
  h.Add(payload);
  return h.value();
}

bool ValidName(std::string_view name) {
  // Neither a slash nor a leading dot gets through, so a name like "../x" cannot lead out of the
  // folder.
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    // write() may take fewer bytes than asked, so the loop moves on by what was taken and tries
    // again.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::optional<std::vector<uint8_t>> out;
  // Asking the open descriptor rather than the path ties the size to the file being read, even if
  // a writer renames a new one into place meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got == bytes.size()) out = std::move(bytes);
  }
  ::close(fd);
  return out;
}

}  // namespace

void CacheHash::Add(std::span<const uint8_t> bytes) {
  constexpr uint64_t k1 = 0x87C37B91114253D5ULL, k2 = 0x4CF5AD432745937FULL;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w;
    // Copied because the bytes may not be aligned for a 64-bit read.
    std::memcpy(&w, bytes.data() + i, 8);
    hash_ ^= w * k1;
    hash_ = ((hash_ << 31) | (hash_ >> 33)) * k2;
  }
  uint64_t tail = 0;
  // Packs the last 0 to 7 bytes, lowest first: 11 bytes leave i at 8 and three bytes here. The
  // closing step runs even with none left, so the same data split over several Add calls can hash
  // differently.
  for (size_t j = 0; i + j < bytes.size(); ++j) tail |= uint64_t{bytes[i + j]} << (8 * j);
  hash_ ^= (tail + (bytes.size() - i)) * k1;
  hash_ = ((hash_ << 31) | (hash_ >> 33)) * k2;
  length_ += bytes.size();
}

// The length joins in only here and hash_ stays as it was, so more bytes may be added after
// reading a value.
uint64_t CacheHash::value() const { return Mix(hash_ ^ length_); }

FileCache::FileCache(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string FileCache::ResolveFolder(std::string_view xdgCacheHome, std::string_view home) {
  std::string base;
  // A relative path counts as unset and falls through to the home folder: "/home/a" then gives
  // "/home/a/.cache/pursuit".
  if (!xdgCacheHome.empty() && xdgCacheHome.front() == '/') {
    base = std::string(xdgCacheHome);
  } else if (!home.empty() && home.front() == '/') {
    base = std::string(home) + "/.cache";
  } else {
    return {};
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/" + std::string(kAppFolder);
}

FileCache FileCache::FromEnvironment() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string homeDir = home ? home : "";
  // With HOME unset or empty, the user's entry in the password database supplies the home folder.
  if (homeDir.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
  }
  return FileCache(ResolveFolder(xdg ? xdg : "", homeDir));
}

std::string FileCache::PathOf(std::string_view name) const {
  if (!enabled() || !ValidName(name)) return {};
  return folder_ + "/" + std::string(name);
}

std::optional<std::vector<uint8_t>> FileCache::Load(std::string_view name, uint64_t key) const {
  const std::string path = PathOf(name);
  if (path.empty()) return std::nullopt;
  std::optional<std::vector<uint8_t>> file = ReadWhole(path);
  if (!file) return std::nullopt;  // not made yet
  ByteReader header(*file);
  uint64_t magic = 0, storedKey = 0, size = 0, hash = 0;
  uint32_t version = 0, reserved = 0;
  header.Get(magic);
  header.Get(version);
  header.Get(reserved);
  header.Get(storedKey);
  header.Get(size);
  header.Get(hash);
  const char* why = nullptr;
  if (!header.ok() || magic != kMagic || reserved != 0) {
    why = "not a cache file";
  } else if (version != kFormatVersion) {
    // The key is compared before the payload is hashed, so a stale entry is turned down without
    // that work.
    why = "another format";
  } else if (storedKey != key) {
    // A file of 100 bytes must state a payload of 60.
    why = "made from other inputs";
  } else if (size != file->size() - kHeaderSize) {
    why = "cut short or too long";
  } else if (PayloadHash(std::span(*file).subspan(kHeaderSize)) != hash) {
    why = "damaged";
  }
  if (why) {
    log::Dev("cache: {} is {}; making it again", path, why);
    return std::nullopt;
  }
  // Moves the payload to the front of the same buffer, so the caller gets it without the header.
  file->erase(file->begin(), file->begin() + kHeaderSize);
  return file;
}

bool FileCache::Store(std::string_view name, uint64_t key, std::span<const uint8_t> payload) const {
  const std::string path = PathOf(name);
  if (path.empty()) return false;
  std::error_code ec;
  // The error code is not looked at: if the folder is still missing, mkstemp fails below and that
  // is logged.
  std::filesystem::create_directories(folder_, ec);
  ByteWriter header;
  header.Put(kMagic);
  header.Put(kFormatVersion);
  header.Put(uint32_t{0});
  header.Put(key);
  header.Put(static_cast<uint64_t>(payload.size()));
  header.Put(PayloadHash(payload));

  // A name of our own beside the entry, so that the rename stays in one folder
  // and two writers never share a temporary file.
  std::string tmp = path + ".XXXXXX";
  // mkstemp replaces the X's inside tmp, so from here on tmp holds the real name that rename and
  // unlink need.
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    log::Platform("cache: cannot write in {}: {}", folder_, std::strerror(errno));
    return false;
  }
  const bool written = WriteAll(fd, header.bytes().data(), header.bytes().size()) &&
                       WriteAll(fd, payload.data(), payload.size());
  // Closing can report a late write error, so it counts towards success. It stands on its own line
  // so that the descriptor is closed even when writing failed.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(tmp.c_str(), path.c_str()) != 0) {
    log::Platform("cache: cannot write {}: {}", path, std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace pursuit
