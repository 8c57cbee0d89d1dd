#pragma once
// A built-in driver for headless runs, demos and tests. Each frame it looks at
// the world the way a player looks at the screen and fills that frame's input:
// it taps the buttons of the start-up screens and menus (accept, not now, play,
// start), steers the car away from pursuers (objects tagged "Enemy"), towards
// pickups (tagged "Pickup") and back towards the start when it strays, around
// buildings and props in its way, and taps
// to restart after a game over. It reads only the world, never a clock or a
// random generator of its own, so the same world gives the same input.
#include "engine/core/math.h"
#include "engine/input/input_snapshot.h"

namespace pursuit {

class World;
class GameObject;

class Autopilot {
 public:
  // Objects farther than this do not steer the car.
  float enemyRange = 30.f;
  float pickupRange = 60.f;
  // Beyond this distance from the start the car heads back.
  float homeRadius = 120.f;
  // The car steers only when the wanted heading is this many degrees off.
  float deadAngle = 8.f;
  // Scenery closer than this ahead of the car makes it turn away.
  float lookAhead = 16.f;

  // Adds this frame's input to `snapshot` (which may already hold device input).
  void Drive(const World& world, InputSnapshot& snapshot);

  // The heading the car wants, in the ground plane; zero when it has no wish.
  Vec3 WantedDirection(const World& world, const GameObject& car) const;

 private:
  void Tap(InputSnapshot& snapshot, Vec2 at);
  bool PressButton(const World& world, InputSnapshot& snapshot);
  void Steer(const World& world, InputSnapshot& snapshot);
  void HoldKey(InputSnapshot& snapshot, Key key, bool held);

  // A tap lands on one frame and lifts on the next.
  bool lifting_ = false;
  Vec2 tapAt_{0.f};
  // Frames to wait before the next tap, so that a screen can change first.
  int cooldown_ = 0;
  KeySet held_;
};

}  // namespace pursuit
