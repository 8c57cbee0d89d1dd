#pragma once
// The input the game reads, one snapshot per rendered frame. Added to the world
// as a system; the front end (window, replay file, autopilot) hands it each
// frame's snapshot before World::Frame, and game code asks by name:
//
//   Input* in = Input::current();
//   if (in && in->GetButtonDown("UseItem")) ...
//   float steer = in ? in->GetAxis("Horizontal") : 0.f;
//
// Every query answers from the snapshot alone, so a recorded session replays
// the same answers. Nothing here allocates per frame.
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_snapshot.h"

namespace pursuit {

class PrefsStore;

// The kind of device the player used last; hints and the focus frame follow it.
// The mouse counts as touch: it presses on the screen as a finger does.
enum class InputDevice : uint8_t { Touch, Keyboard, Gamepad };

class Input : public WorldSystem {
 public:
  Input();
  explicit Input(InputBindings bindings);

  // The running world's input, or null (a world without one).
  static Input* current();

  // --- front end ---------------------------------------------------------
  // This frame's snapshot; the named inputs are worked out here.
  void BeginFrame(const InputSnapshot& snapshot);
  const InputSnapshot& snapshot() const { return snapshot_; }

  // --- named inputs -----------------------------------------------------
  // -1..1; 0 for an unknown name or a button.
  float GetAxis(std::string_view name) const;
  // Held / went down this frame / came up this frame. An axis counts as held
  // while it is off zero. False for an unknown name.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  // --- devices -------------------------------------------------------------
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  // A key, pad button or touch went down this frame.
  bool anyKeyDown() const;
  int touchCount() const { return snapshot_.touchCount; }
  const Touch& GetTouch(int index) const;
  std::span<const Touch> touches() const {
    return {snapshot_.touches.data(), static_cast<size_t>(snapshot_.touchCount)};
  }
  const PadState& pad(int slot) const;
  int connectedPadCount() const;
  bool gyroAvailable() const { return snapshot_.gyroAvailable; }
  // The device attitude; identity where there is no gyroscope.
  Quat gyroAttitude() const;
  // The last device that pressed something (a key, a pad button or a stick
  // pushed past half way, a touch); the keyboard until anything is pressed.
  InputDevice lastDevice() const { return lastDevice_; }
  // Counts the snapshots taken: one press seen by the interface and by the
  // game in the same frame has one number.
  uint64_t inputFrame() const { return inputFrame_; }
  // The first key or pad button (or pad axis pushed past half way) that went
  // down this frame, for remapping; nullopt when nothing did.
  std::optional<InputSource> FirstPressed() const;
  bool hasFocus() const { return snapshot_.hasFocus; }
  bool focusLost() const { return snapshot_.focusChanged && !snapshot_.hasFocus; }
  bool focusGained() const { return snapshot_.focusChanged && snapshot_.hasFocus; }

  // --- remapping -----------------------------------------------------------
  // Changes take effect from the next frame.
  InputBindings& bindings() { return bindings_; }
  const InputBindings& bindings() const { return bindings_; }
  // Reads the table kept under `key` over the defaults; whatever is unreadable
  // in it is skipped (see ApplyBindingsText). The game passes its stored-key
  // table's name (progress/pref_keys.h).
  void LoadBindings(const PrefsStore& store, std::string_view key);
  void SaveBindings(PrefsStore& store, std::string_view key) const;

 private:
  struct ActionState {
    float value = 0.f;
    bool held = false;
    bool down = false;
    bool up = false;
  };
  const ActionState* State(std::string_view name) const;
  ActionState Evaluate(const InputAction& action, bool heldBefore) const;

  InputBindings bindings_;
  InputSnapshot snapshot_;
  std::vector<ActionState> states_;  // by action index
  InputDevice lastDevice_ = InputDevice::Keyboard;
  uint64_t inputFrame_ = 0;
  std::array<float, kPadAxisCount> axesBefore_{};  // the strongest pad's, last frame
};

// A pad axis after a dead zone, rescaled so that it still reaches ±1.
float ApplyDeadZone(float value, float deadZone);

}  // namespace pursuit
