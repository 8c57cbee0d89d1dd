#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), the text form records take in the
// preferences store.
#include "progress/nrbf/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pursuit::nrbf {

std::string EncodeBase64(std::span<const uint8_t> bytes);
// Whitespace is skipped, as the runtime's decoder does; anything else outside the
// alphabet, a wrong length or misplaced padding is an error.
Result<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace pursuit::nrbf
