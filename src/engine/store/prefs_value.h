#pragma once
// One stored preference: a 32-bit int, a 32-bit float or a UTF-8 string, and
// the in-memory table of them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace pursuit {

using PrefValue = std::variant<int32_t, float, std::string>;

// The type code written next to each value on disk. Kept stable: files written
// by older builds must keep reading back the same way.
enum class PrefType : int32_t { Int = 1, Float = 2, String = 3 };

inline PrefType TypeOf(const PrefValue& v) { return static_cast<PrefType>(v.index() + 1); }

// Looked up by string_view so that reading a key never allocates.
struct PrefKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

}  // namespace pursuit
