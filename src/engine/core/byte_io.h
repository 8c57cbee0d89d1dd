#pragma once
// Plain little-endian byte records for the files the engine keeps for itself
// (the cache): a writer that appends values and a reader that checks every
// length before it trusts it, so a short or damaged record reads as a failure
// instead of running off the end of the buffer.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pursuit {

static_assert(std::endian::native == std::endian::little,
              "cache records are written in the machine's own byte order");

class ByteWriter {
 public:
  template <typename T>
  void Put(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Append(&v, sizeof v);
  }
  void PutString(std::string_view s) {
    Put(static_cast<uint32_t>(s.size()));
    Append(s.data(), s.size());
  }
  template <typename T>
  void PutArray(std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    Put(static_cast<uint64_t>(values.size()));
    Append(values.data(), values.size_bytes());
  }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  void Append(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  std::vector<uint8_t> bytes_;
};

// Every Get answers false once the record has run out, and keeps answering false.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  template <typename T>
  bool Get(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Take(&v, sizeof v);
  }
  bool GetString(std::string& s, size_t maxSize) {
    uint32_t size = 0;
    if (!Get(size) || size > maxSize || size > left()) return Fail();
    s.assign(reinterpret_cast<const char*>(bytes_.data() + at_), size);
    at_ += size;
    return true;
  }
  template <typename T>
  bool GetArray(std::vector<T>& values, size_t maxCount) {
    static_assert(std::is_trivially_copyable_v<T>);
    uint64_t count = 0;
    if (!Get(count) || count > maxCount || count > left() / sizeof(T)) return Fail();
    values.resize(static_cast<size_t>(count));
    return Take(values.data(), static_cast<size_t>(count) * sizeof(T));
  }
  bool ok() const { return ok_; }
  bool atEnd() const { return ok_ && at_ == bytes_.size(); }

 private:
  size_t left() const { return bytes_.size() - at_; }
  bool Fail() {
    ok_ = false;
    return false;
  }
  bool Take(void* out, size_t size) {
    if (!ok_ || size > left()) return Fail();
    if (size > 0) std::memcpy(out, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace pursuit
