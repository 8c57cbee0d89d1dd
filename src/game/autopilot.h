#pragma once
// A built-in driver for headless runs, demos and tests. Each frame it looks at
// the world the way a player looks at the screen and fills that frame's input:
// it taps the buttons of the start-up screens and menus (accept, not now, play,
// start), steers the car away from pursuers (objects tagged "Enemy"), towards
// pickups (tagged "Pickup") and back towards the start when it strays, around
// buildings and props in its way, and taps to restart after a game over.
// Carrying a powerup, it fires it (the use key) once a pursuer comes close.
// An open warp portal near the car (tagged "Portal"; wandering, only one ahead)
// draws it in, and inside the warp zone it plays the arena with the left and
// right keys (ArenaPilot).
// With `wander` it does not head home but follows the roads that cross the
// middle of every stage tile: a few tiles along one road, then along the
// crossing road, in a staircase away from the start, so a long run keeps
// reaching tiles it has not seen. It reads only the world, never a clock or a
// random generator of its own, so the same world gives the same input.
// SteeringNoise (steering_noise.h) adds seeded random swerves on top of it.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_id.h"
#include "engine/input/input_snapshot.h"
#include "game/arena_pilot.h"

namespace pursuit {

class World;
class GameObject;

class Autopilot {
 public:
  // Objects farther than this do not steer the car.
  float enemyRange = 30.f;
  // The weight of the wish to get away from a pursuer, at the closest.
  float enemyPush = 2.f;
  float pickupRange = 60.f;
  // An open warp portal this near draws the car in with this weight, more than
  // any pursuer or pickup (portals open about 59 units from the car).
  float portalRange = 75.f;
  float portalPull = 6.f;
  // A pursuer closer than this behind the car makes it turn across the
  // pursuer's path, with this weight at the closest.
  float dodgeRange = 12.f;
  float dodgePull = 3.f;
  // A pursuer this close makes it fire a carried powerup.
  float fireRange = 20.f;
  // Beyond this distance from the start the car heads back.
  float homeRadius = 120.f;
  // The car steers only when the wanted heading is this many degrees off.
  float deadAngle = 8.f;
  // Scenery closer than this ahead of the car makes it turn away.
  float lookAhead = 16.f;
  // Wandering: the roads run through the tile centres, `roadSpacing` apart; a
  // leg is `wanderLeg` tiles long; the car aims `wanderAhead` units down its
  // road, with the weight `wanderPull` against the other wishes.
  bool wander = false;
  float roadSpacing = 66.f;
  int wanderLeg = 4;
  float wanderAhead = 14.f;
  float wanderPull = 5.f;
  // How far before a crossing the car turns into it (about its turning circle).
  float wanderTurn = 20.f;

  // Adds this frame's input to `snapshot` (which may already hold device input).
  void Drive(const World& world, InputSnapshot& snapshot);

  // The heading the car wants, in the ground plane; zero when it has no wish.
  Vec3 WantedDirection(const World& world, const GameObject& car);
  // Wandering: moves on to the crossing road at the end of a leg, and answers
  // the point down the road the car aims at.
  Vec3 UpdateWanderGoal(Vec3 carPosition);
  Vec3 wanderGoal() const { return goal_; }

 private:
  void Tap(InputSnapshot& snapshot, Vec2 at);
  bool PressButton(const World& world, InputSnapshot& snapshot);
  void Steer(const World& world, InputSnapshot& snapshot);
  void HoldKey(InputSnapshot& snapshot, Key key, bool held);
  // Inside a warp zone: the arena's turns, each a press of the left or right key.
  void DriveArena(const World& world, InputSnapshot& snapshot);
  // The pull towards the nearest open portal in reach (wandering, only one
  // ahead of `heading`); zero with none.
  Vec3 PortalPull(const World& world, Vec3 carPosition, Vec3 heading) const;
  // Lists the objects that may steer the car again when the list is stale.
  void ListCandidates(const World& world);

  // A tap lands on one frame and lifts on the next.
  bool lifting_ = false;
  Vec2 tapAt_{0.f};
  // Frames to wait before the next tap, so that a screen can change first.
  int cooldown_ = 0;
  KeySet held_;
  // The way it turns from the scenery ahead (+1 right, -1 left, 0 none in the way).
  int escapeSide_ = 0;
  // The way it turns from a pursuer behind it, kept while the dodge lasts.
  int dodgeSide_ = 0;
  // The nearest pursuer found by the last WantedDirection.
  float nearestEnemy_ = 1e9f;
  // The wandering leg: along x (0) or z (1), on the road at `lane_` across it,
  // up to `legEnd_` along it.
  bool legSet_ = false;
  ObjectId legCar_;  // a new car (a new run) starts the legs anew where it stands
  int axis_ = 1;
  float lane_ = 0.f, legEnd_ = 0.f;
  Vec3 goal_{0.f};
  // The pursuers and pickups of the world, in the world's order, found among
  // every object only every few frames (a long list read every frame costs
  // more than the rest of the driver); whether each is live and where it is
  // are read afresh every frame. New pursuers arrive out of sight, far beyond
  // the range where they steer the car, so a few frames late costs nothing.
  enum class Kind { Enemy, Pickup, Portal };
  struct Candidate {
    ObjectId object;
    Kind kind = Kind::Pickup;
  };
  std::vector<Candidate> candidates_;
  uint64_t listedWorld_ = 0;  // the world's serial when listed
  uint64_t listedFrame_ = 0;  // and its frame count
  ArenaPilot arena_;
};

}  // namespace pursuit
