/*
 * Builds the default table and carries out changes to it. The remapping calls find the action by
 * name and check their arguments before they touch it, so a false result means the table is
 * unchanged. Names are matched exactly by a linear scan, and an action's position in the list is
 * the index under which Input keeps its state. Find also hands out a writable action, which
 * bypasses these checks; Input::Evaluate therefore runs IsValidSource again.
 */
#include "engine/input/input_bindings.h"

#include <algorithm>
#include <cmath>

namespace pursuit {

InputBindings InputBindings::Defaults() {
  using S = InputSource;
  InputBindings b;
  // Keys and d-pad buttons carry -1 or +1 as their push, while the stick's +1 is a factor that
  // leaves its own direction alone. The last number is the dead zone.
  b.actions_.push_back({"Horizontal",
                        ActionKind::Axis,
                        {S::FromKey(Key::A, -1), S::FromKey(Key::Left, -1), S::FromKey(Key::D, 1),
                         S::FromKey(Key::Right, 1), S::FromAxis(PadAxis::LeftX),
                         S::FromPad(PadButton::DpadLeft, -1), S::FromPad(PadButton::DpadRight, 1)},
                        0.2f});
  // For a button the dead zone is a threshold to be passed: a trigger at exactly 0.5 is not
  // pressed, at 0.51 it is.
  b.actions_.push_back({"Handbrake",
                        ActionKind::Button,
                        {S::FromKey(Key::Space), S::FromKey(Key::Down), S::FromPad(PadButton::A),
                         S::FromAxis(PadAxis::RightTrigger)},
                        0.5f});
  // No pad axis feeds this action by default, so its 0.5 matters once the player binds one.
  b.actions_.push_back({"UseItem",
                        ActionKind::Button,
                        {S::FromKey(Key::Up), S::FromKey(Key::W), S::FromKey(Key::LeftCtrl),
                         S::FromPad(PadButton::X), S::FromPad(PadButton::B)},
                        0.5f});
  b.actions_.push_back(
      {"Cancel",
       ActionKind::Button,
       {S::FromKey(Key::Escape), S::FromKey(Key::Backspace), S::FromKey(Key::AcBack),
        S::FromPad(PadButton::B), S::FromPad(PadButton::Back)},
       0.5f});
  // Pausing is a name of its own: pad B is both UseItem and Cancel, and must
  // not pause the run it fires a powerup in.
  b.actions_.push_back({"Pause",
                        ActionKind::Button,
                        {S::FromKey(Key::Escape), S::FromKey(Key::P), S::FromKey(Key::AcBack),
                         S::FromPad(PadButton::Start)},
                        0.5f});
  // Start also feeds Pause, so one press of it shows under both names in the same frame.
  b.actions_.push_back({"Submit",
                        ActionKind::Button,
                        {S::FromKey(Key::Enter), S::FromKey(Key::KeypadEnter),
                         S::FromPad(PadButton::A), S::FromPad(PadButton::Start)},
                        0.5f});
  return b;
}

bool IsValidSource(const InputSource& s) {
  // The sign is multiplied into axis values and added up for keys, so 0 would silence a source and
  // 2 would double it.
  if (s.sign != 1 && s.sign != -1) return false;
  switch (s.type) {
    case InputSource::Type::Key:
      // Key code 0 is refused, while button and axis codes count from 0. Evaluate uses the code as
      // an index, so the upper bounds matter.
      return s.code > 0 && s.code < kKeyCount;
    case InputSource::Type::PadButton:
      return s.code < kPadButtonCount;
    case InputSource::Type::PadAxis:
      return s.code < kPadAxisCount;
  }
  // Reached when `type` holds a value outside the enum, for instance after a cast.
  return false;
}

// The pointer leads into the vector, so adding an action may leave it dangling; look it up again
// after AddAction or ResetToDefaults.
const InputAction* InputBindings::Find(std::string_view name) const {
  for (const InputAction& a : actions_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

InputAction* InputBindings::Find(std::string_view name) {
  return const_cast<InputAction*>(static_cast<const InputBindings*>(this)->Find(name));
}

int InputBindings::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool InputBindings::AddAction(InputAction action) {
  // A second action of the same name could not be reached, since Find stops at the first match.
  if (action.name.empty() || Find(action.name)) return false;
  if (action.sources.size() > kMaxSourcesPerAction) return false;
  if (!std::all_of(action.sources.begin(), action.sources.end(), IsValidSource)) return false;
  actions_.push_back(std::move(action));
  return true;
}

bool InputBindings::Bind(std::string_view name, InputSource source) {
  InputAction* a = Find(name);
  if (!a || !IsValidSource(source)) return false;
  // Comes before the size check, so a full list still answers true for a source it already holds.
  // Equality includes the sign: A with -1 and A with +1 are two sources.
  if (std::find(a->sources.begin(), a->sources.end(), source) != a->sources.end()) return true;
  if (a->sources.size() >= kMaxSourcesPerAction) return false;
  a->sources.push_back(source);
  return true;
}

bool InputBindings::Unbind(std::string_view name, InputSource source) {
  InputAction* a = Find(name);
  if (!a) return false;
  // The sign must match as well. Removing the last source is allowed and leaves an action that
  // nothing triggers.
  auto it = std::find(a->sources.begin(), a->sources.end(), source);
  if (it == a->sources.end()) return false;
  a->sources.erase(it);
  return true;
}

// An empty list is accepted and unbinds the action. Repeated sources are kept as given, unlike in
// Bind.
bool InputBindings::SetSources(std::string_view name, std::vector<InputSource> sources) {
  InputAction* a = Find(name);
  if (!a || sources.size() > kMaxSourcesPerAction) return false;
  if (!std::all_of(sources.begin(), sources.end(), IsValidSource)) return false;
  a->sources = std::move(sources);
  return true;
}

bool InputBindings::SetDeadZone(std::string_view name, float deadZone) {
  InputAction* a = Find(name);
  // A dead zone of 1 or more would leave nothing to read (and divide by zero).
  if (!a || !std::isfinite(deadZone) || deadZone < 0.f || deadZone >= 1.f) return false;
  a->deadZone = deadZone;
  return true;
}

// Works in place, so actions keep their indices. Those that are not in the default table are left
// as they are, and a missing default is appended.
void InputBindings::ResetToDefaults() {
  const InputBindings defaults = Defaults();
  for (const InputAction& d : defaults.actions_) {
    if (InputAction* a = Find(d.name)) {
      a->sources = d.sources;
      a->deadZone = d.deadZone;
    } else {
      actions_.push_back(d);
    }
  }
}

}  // namespace pursuit
