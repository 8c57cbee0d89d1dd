/*
 * Appends integers, raw bytes and length-prefixed text to one growing vector, which bytes()
 * exposes by mutable reference.
 */
#pragma once
// Little-endian appends in the stream's encodings.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pursuit::nrbf {

class ByteWriter {
 public:
  void Reserve(size_t bytes) { bytes_.reserve(bytes); }
  void U8(uint8_t v) { bytes_.push_back(v); }
  void I32(int32_t v) { U64(static_cast<uint32_t>(v), 4); }
  void U64(uint64_t v, int bytes) {
    // Grows once, then fills in place, lowest byte first: I32(-2) appends FE FF FF FF.
    const size_t at = bytes_.size();
    bytes_.resize(at + size_t(bytes));
    for (int i = 0; i < bytes; ++i) bytes_[at + size_t(i)] = static_cast<uint8_t>(v >> (8 * i));
  }
  // 7-bit encoded byte length, then the bytes.
  void String(std::string_view text) {
    uint32_t n = static_cast<uint32_t>(text.size());
    // The high bit marks that another length byte follows: 300 becomes AC 02. Empty text still
    // writes a single 0 byte.
    while (n >= 0x80) {
      bytes_.push_back(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(n));
    Raw(text);
  }
  void Raw(std::string_view raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }

  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace pursuit::nrbf
