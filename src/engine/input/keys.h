#pragma once
// Keyboard keys by what is printed on them, independent of the window library.
// The names are what the bindings table and the input recordings store, so a
// key's name never changes once shipped; new keys go before kCount.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pursuit {

// clang-format off
enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Backspace, Tab,
  Left, Right, Up, Down,
  LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert, Delete, Home, End, PageUp, PageDown,
  Minus, Equals, LeftBracket, RightBracket, Semicolon, Apostrophe, Comma, Period, Slash,
  Backslash, Grave,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter, KeypadPlus, KeypadMinus,
  Pause, AcBack,  // AcBack: the system back button of phones and media keyboards
  kCount
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::kCount);

// "A", "Space", "LeftCtrl", ...; "None" for Key::None.
std::string_view KeyName(Key key);
// Case-sensitive inverse of KeyName; empty for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace pursuit
