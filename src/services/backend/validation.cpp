/*
 * Checks identifiers and text by length and character set, without changing them. The id checks
 * share IsToken() or its character set, so an accepted value needs no escaping in a URL path;
 * player names go through the UTF-8 decoder in IsCleanText() first.
 */
#include "services/backend/validation.h"

#include "services/backend/limits.h"

namespace pursuit::games {
namespace {

bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

bool IsToken(std::string_view s, size_t minLength, size_t maxLength) {
  if (s.size() < minLength || s.size() > maxLength) return false;
  for (char c : s) {
    if (!IsTokenChar(c)) return false;
  }
  return true;
}

bool IsValidDeviceId(std::string_view s) { return IsToken(s, 16, 128); }
bool IsValidSecret(std::string_view s) { return IsToken(s, 32, 128); }
bool IsValidRunId(std::string_view s) { return IsToken(s, 8, 64); }

bool IsValidPlayerId(std::string_view s) {
  if (s.size() != 16) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The two dot names are refused because they mean directories in a path; "a.b" passes.
bool IsValidSlotName(std::string_view s) {
  if (s.empty() || s.size() > 64 || s == "." || s == "..") return false;
  for (char c : s) {
    if (!IsTokenChar(c) && c != '.') return false;
  }
  return true;
}

// Decodes one code point per round and stops at the first fault. Both limits count: 32 two-byte
// characters fill a name's 64 bytes, but only 16 four-byte ones fit.
bool IsCleanText(std::string_view s, size_t maxChars, size_t maxBytes, bool allowEmpty) {
  if (s.size() > maxBytes || (!allowEmpty && s.empty())) return false;
  size_t chars = 0;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t n;
    if (b < 0x80) {
      cp = b, n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F, n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F, n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07, n = 4;
    } else {
      return false;
    }
    // Must come before the loop below, which would otherwise read past the end of a truncated
    // sequence.
    if (i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0xE9. C0 80 gives 0, below
      // the two-byte minimum of 0x80, and is refused.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    static constexpr uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return false;
    i += n;
    if (++chars > maxChars) return false;
  }
  return true;
}

bool IsValidPlayerName(std::string_view s) {
  if (!IsCleanText(s, limits::kMaxNameChars, limits::kMaxNameBytes, false)) return false;
  // Not only spaces: a name has to show as something on a leaderboard.
  return s.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace pursuit::games
