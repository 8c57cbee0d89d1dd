/*
 * Turns one raw snapshot per frame into the state of each named action, and answers the game's
 * queries from it. BeginFrame stores the snapshot, updates the last used device and lets Evaluate
 * work out value, held, down and up for each action; the named queries then look those states up,
 * while key, touch and pad queries read the snapshot itself. BeginFrame should run once per frame,
 * because presses, releases and axis crossings are found by comparing with the call before.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/bindings_text.h"
#include "engine/store/prefs_store.h"

namespace pursuit {

Input::Input() : Input(InputBindings::Defaults()) {}

Input::Input(InputBindings bindings) : bindings_(std::move(bindings)) {
  // Sized here so that queries made before the first BeginFrame find a resting state. It reads
  // bindings_, as the parameter has been moved from by now.
  states_.resize(bindings_.actions().size());
}

Input* Input::current() {
  World* w = World::current();
  return w ? w->system<Input>() : nullptr;
}

// With a dead zone of 0.2, a value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5. The
// output thus starts from 0 at the edge of the zone instead of jumping to 0.2. Readings beyond 1
// are cut to 1, and non-finite ones count as 0.
float ApplyDeadZone(float value, float deadZone) {
  if (!std::isfinite(value)) return 0.f;
  const float magnitude = std::fabs(value);
  if (magnitude <= deadZone) return 0.f;
  const float scaled = std::min(1.f, (magnitude - deadZone) / (1.f - deadZone));
  return value < 0.f ? -scaled : scaled;
}

// Keys and buttons add up in `digital`, while pad axes compete for the largest push in `analog`.
// The action's earlier held flag is the sole history used; everything else comes from the current
// snapshot.
Input::ActionState Input::Evaluate(const InputAction& action, bool heldBefore) const {
  const InputSnapshot& s = snapshot_;
  float digital = 0.f;
  float analog = 0.f;
  bool held = false;
  bool wentDown = false;  // a key or button pressed this frame, even if already released
  for (const InputSource& src : action.sources) {
    if (!IsValidSource(src)) continue;  // the table is public; never index with a bad code
    switch (src.type) {
      case InputSource::Type::Key: {
        const bool keyHeld = s.keysHeld[src.code];
        held = held || keyHeld;
        wentDown = wentDown || s.keysDown[src.code];
        if (keyHeld) digital += src.sign;
        break;
      }
      case InputSource::Type::PadButton: {
        const auto b = static_cast<PadButton>(src.code);
        // The pads are merged before the sign is added, so the same button held on two pads pushes
        // once, not twice.
        bool anyHeld = false;
        for (const PadState& pad : s.pads) {
          if (!pad.connected) continue;
          anyHeld = anyHeld || pad.Held(b);
          wentDown = wentDown || pad.Down(b);
        }
        held = held || anyHeld;
        if (anyHeld) digital += src.sign;
        break;
      }
      case InputSource::Type::PadAxis: {
        const auto a = static_cast<PadAxis>(src.code);
        for (const PadState& pad : s.pads) {
          if (!pad.connected) continue;
          // The sign is applied before the threshold, so a button action bound with -1 is pressed
          // by a push the negative way: -0.7 becomes 0.7, which passes a dead zone of 0.5.
          const float raw = pad.Axis(a) * static_cast<float>(src.sign);
          if (action.kind == ActionKind::Button) {
            held = held || raw > action.deadZone;
          } else {
            const float v = ApplyDeadZone(raw, action.deadZone);
            if (std::fabs(v) > std::fabs(analog)) analog = v;
          }
        }
        break;
      }
    }
  }
  ActionState st;
  if (action.kind == ActionKind::Axis) {
    // Opposite keys cancel; a stick pushed further than the keys wins.
    digital = std::clamp(digital, -1.f, 1.f);
    st.value = std::fabs(analog) > std::fabs(digital) ? analog : digital;
    // An axis is judged by its result, not by its keys: A and D held together sum to 0, and the
    // axis is then not held.
    held = st.value != 0.f;
  } else {
    st.value = held ? 1.f : 0.f;
  }
  st.held = held;
  // wentDown catches a tap that began and ended between two frames. While the action was already
  // held, pressing a second key bound to it gives no new down.
  st.down = (held || wentDown) && !heldBefore;
  // Up when released, and also for a tap that went down and up within the frame.
  st.up = heldBefore ? !held : (wentDown && !held);
  return st;
}

namespace {
// Used for noticing the device and for remapping, and independent of the actions' own dead zones.
constexpr float kAxisPress = 0.5f;

// The pad axes of the frame, the furthest-pushed over the connected pads.
std::array<float, kPadAxisCount> StrongestAxes(const InputSnapshot& s) {
  std::array<float, kPadAxisCount> out{};
  for (const PadState& pad : s.pads) {
    if (!pad.connected) continue;
    for (size_t a = 0; a < out.size(); ++a) {
      // An infinite reading would otherwise beat every real one, so non-finite values count as 0.
      const float v = std::isfinite(pad.axes[a]) ? pad.axes[a] : 0.f;
      if (std::fabs(v) > std::fabs(out[a])) out[a] = v;
    }
  }
  return out;
}
}  // namespace

void Input::BeginFrame(const InputSnapshot& snapshot) {
  // Must come before the snapshot is replaced, since it reads the previous frame's axes for
  // FirstPressed to compare with.
  axesBefore_ = StrongestAxes(snapshot_);
  snapshot_ = snapshot;
  ++inputFrame_;
  const std::array<float, kPadAxisCount> axes = StrongestAxes(snapshot_);
  bool padPressed = false;
  for (const PadState& pad : snapshot_.pads) padPressed = padPressed || (pad.connected && pad.down);
  for (float v : axes) padPressed = padPressed || std::fabs(v) > kAxisPress;
  bool touched = false;
  for (const Touch& t : touches()) touched = touched || t.phase == TouchPhase::Began;
  // When several devices act in one frame, keys win over the pad and the pad over touch. With no
  // press the last device stays, so hints do not flicker.
  if (snapshot_.keysDown.any()) {
    lastDevice_ = InputDevice::Keyboard;
  } else if (padPressed) {
    lastDevice_ = InputDevice::Gamepad;
  } else if (touched) {
    lastDevice_ = InputDevice::Touch;
  }
  const auto& actions = bindings_.actions();
  // An action added through bindings() since the last frame gets a resting state here. AddAction
  // and ResetToDefaults append, so the earlier states keep their indices.
  if (states_.size() != actions.size()) states_.resize(actions.size());
  for (size_t i = 0; i < actions.size(); ++i) {
    states_[i] = Evaluate(actions[i], states_[i].held);
  }
}

const Input::ActionState* Input::State(std::string_view name) const {
  const int i = bindings_.IndexOf(name);
  // The upper bound covers an action added after the last BeginFrame, which has an index but no
  // state yet; it reads as unknown until the next frame.
  if (i < 0 || static_cast<size_t>(i) >= states_.size()) return nullptr;
  return &states_[static_cast<size_t>(i)];
}

float Input::GetAxis(std::string_view name) const {
  const InputAction* a = bindings_.Find(name);
  const ActionState* st = State(name);
  return a && st && a->kind == ActionKind::Axis ? st->value : 0.f;
}
bool Input::GetButton(std::string_view name) const {
  const ActionState* st = State(name);
  return st && st->held;
}
bool Input::GetButtonDown(std::string_view name) const {
  const ActionState* st = State(name);
  return st && st->down;
}
bool Input::GetButtonUp(std::string_view name) const {
  const ActionState* st = State(name);
  return st && st->up;
}

namespace {
bool Has(const KeySet& set, Key key) {
  const auto i = static_cast<size_t>(key);
  // A key value outside the set reads as not pressed instead of indexing past its end.
  return i < set.size() && set[i];
}
}  // namespace

bool Input::GetKey(Key key) const { return Has(snapshot_.keysHeld, key); }
bool Input::GetKeyDown(Key key) const { return Has(snapshot_.keysDown, key); }
bool Input::GetKeyUp(Key key) const { return Has(snapshot_.keysUp, key); }

bool Input::anyKeyDown() const {
  if (snapshot_.keysDown.any()) return true;
  for (const PadState& pad : snapshot_.pads) {
    if (pad.connected && pad.down != 0) return true;
  }
  for (const Touch& t : touches()) {
    if (t.phase == TouchPhase::Began) return true;
  }
  return false;
}

std::optional<InputSource> Input::FirstPressed() const {
  // Starts at 1 because IsValidSource refuses key code 0. Keys are looked at before pad buttons,
  // and those before axes.
  for (int k = 1; k < kKeyCount; ++k) {
    if (snapshot_.keysDown[static_cast<size_t>(k)])
      return InputSource::FromKey(static_cast<Key>(k));
  }
  for (const PadState& pad : snapshot_.pads) {
    if (!pad.connected || pad.down == 0) continue;
    for (int b = 0; b < kPadButtonCount; ++b) {
      if (pad.Down(static_cast<PadButton>(b)))
        return InputSource::FromPad(static_cast<PadButton>(b));
    }
  }
  const std::array<float, kPadAxisCount> axes = StrongestAxes(snapshot_);
  for (size_t a = 0; a < axes.size(); ++a) {
    // An axis counts once, when it crosses half way.
    if (std::fabs(axes[a]) > kAxisPress && std::fabs(axesBefore_[a]) <= kAxisPress) {
      // The sign keeps the way of the push: an axis going from 0.3 to -0.7 gives -1. If it stays
      // at -0.7 in the next frame, it is not reported again.
      return InputSource::FromAxis(static_cast<PadAxis>(a), axes[a] < 0.f ? -1 : 1);
    }
  }
  return std::nullopt;
}

const Touch& Input::GetTouch(int index) const {
  // Static, so the returned reference outlives the call. A reference to a real touch points into
  // snapshot_ and shows other data after the next BeginFrame.
  static const Touch kNone{};
  if (index < 0 || index >= snapshot_.touchCount) return kNone;
  return snapshot_.touches[static_cast<size_t>(index)];
}

// A slot in range is returned even when no pad is connected there, so check `connected` before
// reading it.
const PadState& Input::pad(int slot) const {
  static const PadState kNone{};
  if (slot < 0 || slot >= kMaxPads) return kNone;
  return snapshot_.pads[static_cast<size_t>(slot)];
}

int Input::connectedPadCount() const {
  return static_cast<int>(std::count_if(snapshot_.pads.begin(), snapshot_.pads.end(),
                                        [](const PadState& p) { return p.connected; }));
}

Quat Input::gyroAttitude() const {
  return snapshot_.gyroAvailable ? snapshot_.gyroAttitude : Quat{1.f, 0.f, 0.f, 0.f};
}

void Input::LoadBindings(const PrefsStore& store, std::string_view key) {
  // The text goes over the table as it stands now, without a reset first. Actions the text does
  // not name keep their current sources, and a missing key changes nothing.
  if (const std::string* text = store.FindString(key)) {
    ApplyBindingsText(bindings_, *text);
  }
}

void Input::SaveBindings(PrefsStore& store, std::string_view key) const {
  // Writes the whole table, including actions still at their defaults, so a later load sets those
  // from the store as well.
  store.SetString(key, BindingsToText(bindings_));
}

}  // namespace pursuit
