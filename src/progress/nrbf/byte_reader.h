#pragma once
// Bounds-checked little-endian reads over a byte span. The first failure is kept with
// the offset it happened at; every later read fails too, so callers check once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pursuit::nrbf {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  size_t offset() const { return pos_; }
  size_t remaining() const { return data_.size() - pos_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // Records the first error ("offset N: what"); always returns false.
  bool Fail(std::string_view what);
  bool Fail(std::string_view what, size_t at);

  bool U8(uint8_t& out, std::string_view what) {
    if (!Need(1, what)) return false;
    out = data_[pos_++];
    return true;
  }
  bool Peek(uint8_t& out) const;
  bool I32(int32_t& out, std::string_view what) {
    uint64_t v = 0;
    if (!U64(v, 4, what)) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
  }
  bool U64(uint64_t& out, size_t bytes, std::string_view what) {
    if (!Need(bytes, what)) return false;
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= uint64_t(data_[pos_ + i]) << (8 * i);
    pos_ += bytes;
    out = v;
    return true;
  }
  // A 7-bit encoded length (1-5 bytes) and that many UTF-8 bytes.
  bool String(std::string& out, std::string_view what);
  // One UTF-16 unit stored as 1-3 UTF-8 bytes.
  bool CharUnit(uint16_t& out, std::string_view what);

 private:
  // Reads are inline: a record of the game is thousands of them.
  bool Need(size_t bytes, std::string_view what) {
    if (error_.empty() && bytes <= remaining()) return true;
    return Short(bytes, what);
  }
  bool Short(size_t bytes, std::string_view what);

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace pursuit::nrbf
