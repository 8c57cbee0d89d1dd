#pragma once
// The named inputs the game reads ("Horizontal", "Handbrake", ...) and which
// keys, pad buttons and pad axes feed each one. The table can be changed while
// the game runs and is kept in the preferences store as text (bindings_text.h).
//
// Defaults (keyboard / gamepad):
//   Horizontal  axis   A, Left arrow = -1; D, Right arrow = +1; left stick x; d-pad left/right
//                      (stick dead zone 0.2, rescaled so the axis still reaches 1)
//   Handbrake   button Space, Down arrow; pad A, right trigger
//   UseItem     button Up arrow, W, Left Ctrl; pad X, B
//   Cancel      button Escape, Backspace, the system back key; pad B, Back
//   Pause       button Escape, P, the system back key; pad Start (pauses and resumes a run)
//   Submit      button Enter, keypad Enter; pad A, Start
// Pad A is both Handbrake and Submit, and B both UseItem and Cancel, as on a
// phone's back button: the menus and the run never read the same name at once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.h"
#include "engine/input/pad.h"

namespace pursuit {

struct InputSource {
  enum class Type : uint8_t { Key, PadButton, PadAxis };
  Type type = Type::Key;
  uint8_t code = 0;  // the Key, PadButton or PadAxis value
  // For an axis action, the way a key or button pushes (-1 or +1), or the factor
  // on a pad axis. For a button action fed by a pad axis, the way that presses it.
  int8_t sign = 1;
  bool operator==(const InputSource&) const = default;

  static InputSource FromKey(Key k, int8_t sign = 1) {
    return {Type::Key, static_cast<uint8_t>(k), sign};
  }
  static InputSource FromPad(PadButton b, int8_t sign = 1) {
    return {Type::PadButton, static_cast<uint8_t>(b), sign};
  }
  static InputSource FromAxis(PadAxis a, int8_t sign = 1) {
    return {Type::PadAxis, static_cast<uint8_t>(a), sign};
  }
};

enum class ActionKind : uint8_t { Button, Axis };

struct InputAction {
  std::string name;
  ActionKind kind = ActionKind::Button;
  std::vector<InputSource> sources;
  // Axes: pad-axis values inside it read 0. Buttons: how far a pad axis must
  // go before it counts as pressed.
  float deadZone = 0.2f;
};

// At most this many sources per action; more are refused (a stored table of
// thousands of entries is garbage, not a wish).
inline constexpr size_t kMaxSourcesPerAction = 16;

class InputBindings {
 public:
  // The default table above.
  static InputBindings Defaults();

  const std::vector<InputAction>& actions() const { return actions_; }
  const InputAction* Find(std::string_view name) const;
  InputAction* Find(std::string_view name);
  // Index of the action for the fast per-frame queries; -1 when unknown.
  int IndexOf(std::string_view name) const;

  // Adds an action (the game may have inputs of its own); false if the name is taken.
  bool AddAction(InputAction action);
  // Remapping. Each returns false and changes nothing for an unknown action, an
  // invalid source, a bad dead zone or a full list.
  bool Bind(std::string_view action, InputSource source);
  bool Unbind(std::string_view action, InputSource source);
  bool SetSources(std::string_view action, std::vector<InputSource> sources);
  bool SetDeadZone(std::string_view action, float deadZone);
  // Back to the default sources for every default action.
  void ResetToDefaults();

 private:
  std::vector<InputAction> actions_;
};

// Whether `source` names a real key/button/axis and has a usable sign.
bool IsValidSource(const InputSource& source);

}  // namespace pursuit
