#pragma once
// Texts are UTF-8. A broken byte sequence reads as U+FFFD one byte at a time, so
// a bad string shows a replacement mark instead of eating the text after it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pursuit {

inline constexpr uint32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at `pos` and advances `pos` past it.
uint32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace pursuit
