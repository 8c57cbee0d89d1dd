/*
 * Turns input bindings into short upper-case texts that name the key, button or stick to use.
 * ActionLabels looks up an action, keeps the sources that fit the device and direction, and words
 * each through SourceLabel, which picks the key, button or axis wording. JoinLabels then makes one
 * line of the list.
 */
#include "engine/input/binding_labels.h"

#include <algorithm>
#include <cctype>

namespace pursuit {

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char first.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string KeyLabel(Key key) {
  // Keys listed here get a fixed short form; the rest are derived from KeyName below.
  switch (key) {
    case Key::LeftCtrl:
      return "LCTRL";
    case Key::RightCtrl:
      return "RCTRL";
    case Key::LeftShift:
      return "LSHIFT";
    case Key::RightShift:
      return "RSHIFT";
    case Key::LeftAlt:
      return "LALT";
    case Key::RightAlt:
      return "RALT";
    case Key::Escape:
      return "ESC";
    case Key::AcBack:
      return "BACK";
    case Key::KeypadEnter:
      return "KP ENTER";
    case Key::PageUp:
      return "PG UP";
    case Key::PageDown:
      return "PG DOWN";
    default:
      break;
  }
  std::string_view name = KeyName(key);
  // The prefixes are cut by length, 5 and 6 letters: "Digit7" becomes "7" and "Keypad7" becomes
  // "KP 7", which keeps the two apart.
  if (name.starts_with("Digit")) return std::string(name.substr(5));
  if (name.starts_with("Keypad")) return "KP " + Upper(name.substr(6));
  return Upper(name);
}

std::string PadLabel(PadButton button) {
  switch (button) {
    case PadButton::Back:
      return "BACK";
    case PadButton::Guide:
      return "GUIDE";
    case PadButton::Start:
      return "START";
    case PadButton::LeftStick:
      return "L3";
    case PadButton::RightStick:
      return "R3";
    case PadButton::LeftShoulder:
      return "LB";
    case PadButton::RightShoulder:
      return "RB";
    case PadButton::DpadUp:
      return "D-PAD UP";
    case PadButton::DpadDown:
      return "D-PAD DOWN";
    case PadButton::DpadLeft:
      return "D-PAD LEFT";
    case PadButton::DpadRight:
      return "D-PAD RIGHT";
    default:
      return Upper(PadButtonName(button));  // A, B, X, Y
  }
}

// Only the vertical axes use the sign, with negative meaning up; sideways both signs share one
// label.
std::string AxisLabel(PadAxis axis, int sign) {
  switch (axis) {
    case PadAxis::LeftX:
      return "LEFT STICK";
    case PadAxis::LeftY:
      return sign < 0 ? "LEFT STICK UP" : "LEFT STICK DOWN";
    case PadAxis::RightX:
      return "RIGHT STICK";
    case PadAxis::RightY:
      return sign < 0 ? "RIGHT STICK UP" : "RIGHT STICK DOWN";
    case PadAxis::LeftTrigger:
      return "LT";
    case PadAxis::RightTrigger:
      return "RT";
    default:
      return "?";
  }
}

}  // namespace

std::string SourceLabel(const InputSource& s) {
  // Checked before the code is cast to one of the enums.
  if (!IsValidSource(s)) return "?";
  switch (s.type) {
    case InputSource::Type::Key:
      return KeyLabel(static_cast<Key>(s.code));
    case InputSource::Type::PadButton:
      return PadLabel(static_cast<PadButton>(s.code));
    case InputSource::Type::PadAxis:
      return AxisLabel(static_cast<PadAxis>(s.code), s.sign);
  }
  return "?";
}

bool SourceIsOn(const InputSource& s, InputDevice device) {
  if (device == InputDevice::Keyboard) return s.type == InputSource::Type::Key;
  // Buttons and axes both count as gamepad; a device that is neither of the two matches nothing.
  if (device == InputDevice::Gamepad) return s.type != InputSource::Type::Key;
  return false;
}

// Labels come in binding order without repeats; an unknown action gives an empty list. A sign of 0
// takes both directions.
std::vector<std::string> ActionLabels(const InputBindings& bindings, std::string_view action,
                                      InputDevice device, int sign) {
  std::vector<std::string> out;
  const InputAction* a = bindings.Find(action);
  if (!a) return out;
  for (const InputSource& s : a->sources) {
    if (!SourceIsOn(s, device) || !IsValidSource(s)) continue;
    // An axis on a stick steers both ways; a key or button pushes one way.
    const bool bothWays = a->kind == ActionKind::Axis && s.type == InputSource::Type::PadAxis;
    // With sign -1, an axis bound to A (-1), D (+1) and the left stick's X gives "A" and "LEFT
    // STICK".
    if (sign != 0 && !bothWays && s.sign != sign) continue;
    std::string label = SourceLabel(s);
    // Different sources can share a label, such as LeftX bound once per sign.
    if (std::find(out.begin(), out.end(), label) == out.end()) out.push_back(std::move(label));
  }
  return out;
}

std::string JoinLabels(const std::vector<std::string>& labels, size_t most) {
  std::string out;
  // Takes the first `most` labels: three labels with a limit of 2 give "A / B", and a limit of 0
  // gives an empty string.
  for (size_t i = 0; i < labels.size() && i < most; ++i) {
    if (i) out += " / ";
    out += labels[i];
  }
  return out;
}

}  // namespace pursuit
