#include "vehicles/wall_glance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "world/collision_layers.h"

namespace pursuit {
namespace {

// Walls are scenery, and the sides of ground pieces that stand up (a ramp's
// slab); a face that tilts up more than this is driven onto, not glanced off.
constexpr LayerMask kWalls = LayerBit(kDefaultLayer) | LayerBit(kGroundLayer);
constexpr float kMaxWallUp = 0.3f;
// Rays start this far inside the car's sides, so a wall beside the car is not ahead of it.
constexpr float kSideInset = 0.1f;
// The wall is met straight on when the heading is within this of its normal.
constexpr float kStraightOnSine = 0.17f;  // about 10 degrees

Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }

}  // namespace

bool WallGlance::Apply(PhysicsWorld& physics, const GameObject& car, Vec3 centre, Vec3 halfSize,
                       float steering, float turnRate, Drive& drive) const {
  // A car on a layer that passes through scenery (ghost, in the air) has nothing to glance off.
  if (!physics.GetLayerCollision(car.layer(), kDefaultLayer)) return false;
  const Transform& t = car.transform;
  const Vec3 f = Flat(t.forward()), r = Flat(t.right());
  if (glm::length(f) < 1e-3f || glm::length(r) < 1e-3f) return false;
  const Vec3 fwd = glm::normalize(f), right = glm::normalize(r);
  const Vec3 scale = t.localScale();
  const Vec3 origin = t.TransformPoint(centre);
  const float halfLength = halfSize.z * scale.z, halfWidth = halfSize.x * scale.x;
  const float side = std::max(halfWidth - kSideInset, 0.f);

  // The nearest static wall within reach of the nose, felt at the middle and both corners.
  RaycastHit wall;
  bool touching = false;
  bool middle = false;  // the middle of the nose touches, not just a corner
  float cornerSide = 0.f;
  for (float s : {0.f, side, -side}) {
    RaycastHit hit;
    if (!physics.Raycast(origin + right * s, fwd, hit, halfLength + reach, kWalls,
                         QueryTriggers::Ignore)) {
      continue;
    }
    if (hit.rigidbody) continue;  // something that moves gets pushed, not glanced off
    if (std::abs(hit.normal.y) > kMaxWallUp) continue;
    if (!touching || hit.distance < wall.distance) wall = hit;
    touching = true;
    if (s == 0.f) middle = true;
    cornerSide += s;
  }
  if (!touching) return false;
  const Vec3 normal = glm::normalize(Flat(wall.normal));
  if (glm::dot(fwd, normal) >= 0.f) return false;  // already heading away from it

  // The way out along the wall: toward the free corner when only one front
  // corner caught on a post or a wall's end; else the way the player steers;
  // else the way the heading leans (straight on: the side with more room),
  // turning the car that way too.
  Vec3 way{0.f};
  if (!middle && cornerSide != 0.f) {
    way = right * (cornerSide > 0.f ? -1.f : 1.f);
  } else if (steering != 0.f) {
    way = right * (steering > 0.f ? 1.f : -1.f);
  } else {
    way = WayAlong(physics, origin, fwd, normal);
    const float turn = SignedAngle(fwd, way, kVecUp);
    if (std::abs(turn) > alongDegrees) {
      drive.angularVelocity = {0.f, turn > 0.f ? turnRate : -turnRate, 0.f};
    }
  }
  way -= normal * glm::dot(way, normal);

  // Nothing of the drive into the wall, and enough away from it that the nose
  // can swing: turning about its middle, a front corner moves into the wall at
  // the yaw rate times half the car's width. Sliding along the face gets the
  // car out even where it has no room to turn (across a narrow alley).
  Vec3 v = drive.velocity;
  const float into = glm::dot(v, normal);
  if (into < 0.f) v -= normal * into;
  v += normal * (pushOff + std::abs(drive.angularVelocity.y) * halfWidth);
  if (glm::length(way) > 1e-3f) v += glm::normalize(way) * slide;
  drive.velocity = {v.x, drive.velocity.y, v.z};

  return true;
}

Vec3 WallGlance::WayAlong(PhysicsWorld& physics, Vec3 origin, Vec3 fwd, Vec3 normal) const {
  const Vec3 along = fwd - normal * glm::dot(fwd, normal);
  if (glm::length(along) > kStraightOnSine) return glm::normalize(along);
  // Straight on: toward the side with more room along the wall.
  const Vec3 wallRight = glm::normalize(glm::cross(kVecUp, normal));
  auto room = [&](Vec3 dir) {
    RaycastHit hit;
    return physics.Raycast(origin, dir, hit, roomProbe, kWalls, QueryTriggers::Ignore)
               ? hit.distance
               : roomProbe;
  };
  return room(wallRight) >= room(-wallRight) ? wallRight : -wallRight;
}

}  // namespace pursuit
