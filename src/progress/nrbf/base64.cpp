/*
 * Turns bytes into Base64 text with '=' padding and back again. Both directions pass each group
 * through one 24-bit number, three bytes on one side and four six-bit values on the other. The
 * decoding table is built from the encoding alphabet at compile time, so the two cannot drift
 * apart. Decoding skips whitespace and returns a failure for a wrong length or a foreign
 * character.
 */
#include "progress/nrbf/base64.h"

#include <fmt/format.h>

#include <array>

namespace pursuit::nrbf {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character's six bits, or -1 outside the alphabet.
constexpr std::array<int8_t, 256> kSextets = [] {
  std::array<int8_t, 256> t{};
  t.fill(-1);
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}();

// The cast matters where char is signed: a byte above 127 would otherwise be a negative index.
int Sextet(char c) { return kSextets[static_cast<uint8_t>(c)]; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes) {
  // Rounds up to whole groups, so 4 bytes give 8 characters.
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    *o++ = kAlphabet[v >> 18];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = kAlphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {  // the padding is already in place
    uint32_t v = uint32_t(bytes[i]) << 16;
    if (rest == 2) v |= uint32_t(bytes[i + 1]) << 8;
    *o++ = kAlphabet[v >> 18];
    *o++ = kAlphabet[(v >> 12) & 63];
    if (rest == 2) *o = kAlphabet[(v >> 6) & 63];
  }
  return out;
}

Result<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  // Stored texts have no whitespace; copy without it only when there is some.
  std::string withoutSpace;
  std::string_view clean = text;
  for (char c : text) {
    if (IsSpace(c)) {
      withoutSpace.reserve(text.size());
      for (char k : text) {
        if (!IsSpace(k)) withoutSpace += k;
      }
      // Set only after the copy is complete, since a growing string could move its buffer under
      // the view.
      clean = withoutSpace;
      break;
    }
  }
  if (clean.size() % 4 != 0) {
    return Fail(fmt::format("Base64 text has {} characters, not a multiple of 4", clean.size()));
  }
  // "QUI=" has one padding character and yields two bytes. An '=' anywhere but in these closing
  // places fails as a foreign character.
  size_t padding = 0;
  if (!clean.empty() && clean.back() == '=') ++padding;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
  std::vector<uint8_t> out(clean.size() / 4 * 3);
  uint8_t* o = out.data();
  for (size_t i = 0; i < clean.size(); i += 4) {
    const bool last = i + 4 == clean.size();
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = clean[i + k];
      int s = 0;
      if (c == '=' && last && k >= 4 - padding) {
        s = 0;
      } else {
        s = Sextet(c);
        if (s < 0) return Fail(fmt::format("'{}' at position {} is not Base64", c, i + k));
      }
      v = v << 6 | uint32_t(s);
    }
    *o++ = uint8_t(v >> 16);
    if (!last || padding < 2) *o++ = uint8_t(v >> 8);
    if (!last || padding < 1) *o++ = uint8_t(v);
  }
  // Drops the bytes that padding left unwritten.
  out.resize(size_t(o - out.data()));
  return out;
}

}  // namespace pursuit::nrbf
