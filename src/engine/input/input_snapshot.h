#pragma once
// Everything the devices said during one rendered frame. The front end (window,
// replay file or autopilot) fills one snapshot per frame and hands it to Input;
// game code never sees the devices themselves. Recording these snapshots and
// feeding them back reproduces a session. Plain fixed-size data: no allocation.
#include <array>
#include <bitset>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/input/keys.h"
#include "engine/input/pad.h"

namespace pursuit {

using KeySet = std::bitset<kKeyCount>;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  // 0 is the mouse (left button); fingers get 1, 2, ... in the order they land,
  // and keep their id until lifted.
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  // In screen pixels (the drawable, see Screen), origin top left, y down.
  Vec2 position{0.f, 0.f};
  Vec2 deltaPosition{0.f, 0.f};  // movement since the previous frame
  bool operator==(const Touch&) const = default;
};

inline constexpr int kMaxTouches = 10;

struct PadState {
  bool connected = false;
  bool added = false;    // plugged in this frame
  bool removed = false;  // unplugged this frame (connected is then false)
  uint16_t held = 0;     // bit per PadButton
  uint16_t down = 0;     // went down this frame
  uint16_t up = 0;       // came up this frame
  std::array<float, kPadAxisCount> axes{};
  bool operator==(const PadState&) const = default;

  bool Held(PadButton b) const { return held >> static_cast<int>(b) & 1u; }
  bool Down(PadButton b) const { return down >> static_cast<int>(b) & 1u; }
  float Axis(PadAxis a) const { return axes[static_cast<size_t>(a)]; }
};

struct InputSnapshot {
  // Length of the frame in real seconds, so a replay can repeat the frame
  // lengths of the session it came from.
  double deltaTime = 0.0;
  KeySet keysHeld;
  KeySet keysDown;  // pressed this frame (a key pressed and released in one frame is in both)
  KeySet keysUp;    // released this frame
  int touchCount = 0;
  std::array<Touch, kMaxTouches> touches{};
  std::array<PadState, kMaxPads> pads{};
  bool hasFocus = true;
  bool focusChanged = false;  // hasFocus flipped this frame
  // The device's attitude; identity on machines without a gyroscope.
  bool gyroAvailable = false;
  Quat gyroAttitude{1.f, 0.f, 0.f, 0.f};

  // Compares what a frame holds: the touches past touchCount are not part of it.
  bool operator==(const InputSnapshot& other) const;

  // Clears the per-frame edges of keys, pads and focus, keeping what is held.
  void ClearEdges();
};

}  // namespace pursuit
