/*
 * Checks, repairs and produces UTF-8. Checking and repairing both walk the text through
 * SequenceLength, so they agree on what is valid, and text that passes the check is copied
 * unchanged. Encoding a single UTF-16 unit is separate and keeps no state.
 */
#include "progress/nrbf/utf8.h"

namespace pursuit::nrbf {
namespace {

// Length of the valid sequence starting at text[i], or 0 when it is invalid.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b0 = byte(i);
  if (b0 < 0x80) return 1;
  size_t need = 0;
  uint32_t cp = 0;
  uint32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) { need = 2; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { need = 3; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { need = 4; cp = b0 & 0x07; min = 0x10000; }
  else return 0;
  // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
  if (i + need > text.size()) return 0;
  for (size_t k = 1; k < need; ++k) {
    const uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms, surrogates and values beyond Unicode: C0 80 decodes to 0, below the
  // two-byte minimum 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return need;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  // Names and most texts are plain ASCII: check those a byte at a time first.
  size_t i = 0;
  while (i < text.size() && static_cast<uint8_t>(text[i]) < 0x80) ++i;
  while (i < text.size()) {
    const size_t n = SequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    const size_t n = SequenceLength(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Skips one byte only, so a valid character right after a broken lead byte survives; a
      // trailing E2 82 gives two replacements.
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool AppendCharUnit(std::string& out, uint16_t unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) return false;
  if (unit < 0x80) {
    out += char(unit);
  } else if (unit < 0x800) {
    out += char(0xC0 | (unit >> 6));
    out += char(0x80 | (unit & 0x3F));
  } else {
    // For example, 0x20AC becomes E2 82 AC.
    out += char(0xE0 | (unit >> 12));
    out += char(0x80 | ((unit >> 6) & 0x3F));
    out += char(0x80 | (unit & 0x3F));
  }
  return true;
}

}  // namespace pursuit::nrbf
