#pragma once
// Spelling out streams by hand in tests: hex with spaces and comments, little-endian
// ints, and length-prefixed strings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pursuit::nrbf::test {

class Bytes {
 public:
  // Hex digits; spaces are ignored.
  Bytes& Hex(std::string_view hex) {
    int pending = -1;
    for (char c : hex) {
      int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (v < 0) continue;
      if (pending < 0) {
        pending = v;
      } else {
        b.push_back(uint8_t(pending << 4 | v));
        pending = -1;
      }
    }
    return *this;
  }
  Bytes& U8(uint8_t v) { b.push_back(v); return *this; }
  Bytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return *this;
  }
  // A length prefix and the UTF-8 bytes.
  Bytes& Str(std::string_view s) {
    uint32_t n = uint32_t(s.size());
    while (n >= 0x80) {
      b.push_back(uint8_t(n | 0x80));
      n >>= 7;
    }
    b.push_back(uint8_t(n));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Append(const std::vector<uint8_t>& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
  // Header for root `root`, no headers, version 1.0.
  Bytes& Header(int32_t root) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Bytes& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  Bytes& End() { return U8(11); }

  std::vector<uint8_t> b;
};

}  // namespace pursuit::nrbf::test
