/*
 * Translates between Key values and their stored names through one table indexed by the
 * enumeration value: KeyName reads it directly, KeyFromName searches it. A new key needs its name
 * at the same position in both lists.
 */
#include "engine/input/keys.h"

#include <array>

namespace pursuit {
namespace {

// In the order of the enumeration; a static_assert keeps the two in step.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Backspace", "Tab",
    "Left", "Right", "Up", "Down",
    "LeftCtrl", "RightCtrl", "LeftShift", "RightShift", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Apostrophe", "Comma",
    "Period", "Slash", "Backslash", "Grave",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
    "Keypad8", "Keypad9", "KeypadEnter", "KeypadPlus", "KeypadMinus",
    "Pause", "AcBack",
};
// clang-format on
static_assert(kNames.back() == "AcBack", "key names out of step with Key");

}  // namespace

// A value outside the table, Key::kCount included, gives an empty view instead of reading past the
// end.
std::string_view KeyName(Key key) {
  const auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

// The search starts at 1, so "None" is refused like an unknown name.
std::optional<Key> KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace pursuit
