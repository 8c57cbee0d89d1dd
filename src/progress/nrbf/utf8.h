#pragma once
// UTF-8 as the .NET stream writes it: strings are UTF-8 bytes, a Char is one UTF-16
// unit encoded as 1-3 bytes. Broken sequences read back as U+FFFD, as the runtime's
// decoder does, so text from a damaged file can never confuse a font or a log.
#include <cstdint>
#include <string>
#include <string_view>

namespace pursuit::nrbf {

bool IsValidUtf8(std::string_view text);
// Copy of text with each invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);
// Appends the UTF-8 form of one UTF-16 unit; false for a lone surrogate.
bool AppendCharUnit(std::string& out, uint16_t unit);

}  // namespace pursuit::nrbf
