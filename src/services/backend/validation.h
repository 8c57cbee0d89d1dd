#pragma once
// Checks on values that come from outside, shared by the backend (which refuses them)
// and the client (which refuses to send them).
#include <string_view>

namespace pursuit::games {

// Letters, digits, '-' and '_' only, within [minLength, maxLength].
bool IsToken(std::string_view s, size_t minLength, size_t maxLength);

bool IsValidDeviceId(std::string_view s);  // 16 ... 128 token characters
bool IsValidSecret(std::string_view s);    // 32 ... 128 token characters
bool IsValidRunId(std::string_view s);     // 8 ... 64 token characters
bool IsValidPlayerId(std::string_view s);  // 16 lowercase hex digits
bool IsValidSlotName(std::string_view s);  // 1 ... 64 of letters, digits, '-', '_', '.'

// Well-formed UTF-8 without control characters, at most `maxChars` code points and
// `maxBytes` bytes; `allowEmpty` for descriptions.
bool IsCleanText(std::string_view s, size_t maxChars, size_t maxBytes, bool allowEmpty);
bool IsValidPlayerName(std::string_view s);

}  // namespace pursuit::games
