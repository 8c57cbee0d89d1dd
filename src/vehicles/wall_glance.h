#pragma once
// The player's car glances off walls instead of sticking to them. The car
// always drives forward, and a box pressed nose-first against a building
// settles flat against it; pinned by its own drive it can then neither slide
// nor turn (either front corner would swing into the wall), so it would sit
// there while the clock runs. Each frame the car's nose is felt for static
// scenery just ahead: while it touches, the part of the drive that goes into
// the wall is dropped, the car eases off the face a little so it can turn, and
// unless the player is steering it turns along the wall toward the side its
// heading already leans to (straight on: the side with more room), so it
// slides off the way a glancing blow would take it; it also slides along the
// face that way, which frees it even where it has no room to turn. A post or
// the end of a wall caught by one front corner pushes it aside, toward its
// free corner.
#include "engine/core/math.h"

namespace pursuit {

class GameObject;
class PhysicsWorld;

struct WallGlance {
  // How far beyond the nose the wall is felt, in units.
  float reach = 0.35f;
  // Speed away from the wall while the nose touches it, units per second.
  float pushOff = 2.f;
  // Speed along the wall's face, toward the way out.
  float slide = 4.f;
  // Within this many degrees of the wall's line the car has turned enough.
  float alongDegrees = 2.f;
  // How far to each side the room is measured when the car meets a wall straight on.
  float roomProbe = 12.f;

  // What the car would do this frame, and what the glance makes of it.
  struct Drive {
    Vec3 velocity{0.f};
    Vec3 angularVelocity{0.f};
  };
  // `halfSize` and `centre` are the car's collider box in its own frame;
  // `steering` is the player's (0 when none); `turnRate` the car's full turn in
  // radians per second. Returns true while the nose is against a wall.
  bool Apply(PhysicsWorld& physics, const GameObject& car, Vec3 centre, Vec3 halfSize,
             float steering, float turnRate, Drive& drive) const;

 private:
  // The way along the wall the heading leans to (straight on: the roomier side).
  Vec3 WayAlong(PhysicsWorld& physics, Vec3 origin, Vec3 fwd, Vec3 normal) const;
};

}  // namespace pursuit
