/*
 * Computes spawn positions and rotations from the player's place and values the caller picks,
 * drawing no random numbers itself. Only the lane pattern carries state between calls, in a
 * LaneState its caller owns. Square points are built around the origin by SquareLocations and
 * moved to the player by SquareSpawn.
 */
#include "enemies/spawn_patterns.h"

#include <cmath>
#include <cstdlib>

namespace pursuit {

namespace {
// OppositeSidesSpawn writes this width again as a plain 6 (and half of it as 3), so the values
// must change together.
constexpr float kLaneWidth = 6.f;
// A lane this close to the last one counts as the same lane.
constexpr float kSameLane = 5.f;
}  // namespace

Quat FacingPoint(Vec3 from, Vec3 to, Vec3 up) {
  const Vec3 d = to - from;
  // Compares the squared distance, so points closer than 1e-5 units count as meeting; so short a
  // vector gives no usable heading.
  if (glm::dot(d, d) < 1e-10f) return kQuatIdentity;
  return LookRotation(d, up);
}

PosRot PlayerVelocitySpawn(Vec3 player, Vec3 velocity, float radius) {
  const float len = glm::length(velocity);
  // Dividing by a near-zero speed would give a meaningless direction, so a standing player gets a
  // zero vector and the spawn lands on the player.
  const Vec3 v = len > 1e-5f ? velocity / len : kVecZero;
  PosRot out;
  out.position = {player.x + v.x * radius, player.y, player.z + v.z * radius};
  out.rotation = FacingPoint(out.position, player);
  return out;
}

PosRot CircleSpawn(Vec3 player, float degrees, float radius) {
  const Vec3 dir = QuatFromEuler({0.f, degrees, 0.f}) * kVecForward;
  PosRot out;
  out.position = player + dir * radius;
  out.rotation = FacingPoint(out.position, player);
  return out;
}

PosRot FromAboveSpawn(Vec3 player, Vec2 dir, float fraction, float radius, float heightPosFix,
                      bool lookAtPlayer) {
  PosRot out;
  out.position = {player.x + dir.x * radius * fraction, player.y + heightPosFix,
                  player.z + dir.y * radius * fraction};
  out.rotation = lookAtPlayer ? FacingPoint(out.position, player) : kQuatIdentity;
  return out;
}

std::vector<PosRot> SquareLocations(int squareSplit, float radius, bool interleaved) {
  const int n = squareSplit > 0 ? squareSplit : 0;
  // Per side: where the point lies for a given t, and which way the copy faces.
  auto point = [radius](int side, float t) {
    switch (side) {
      case 0:
        return PosRot{{radius * t, 0.f, radius}, LookRotation(-kVecForward)};  // far
      case 1:
        return PosRot{{radius * t, 0.f, -radius}, LookRotation(kVecForward)};  // near
      case 2:
        return PosRot{{radius, 0.f, radius * t}, LookRotation(-kVecRight)};  // right
      default:
        return PosRot{{-radius, 0.f, radius * t}, LookRotation(kVecRight)};  // left
    }
  };
  std::vector<PosRot> out;
  out.reserve(static_cast<size_t>(4 * n));
  if (interleaved) {
    for (int i = 0; i < n; ++i) {
      // t starts at -0.5 and stops short of 0.5: for n = 4 it is -0.5, -0.25, 0, 0.25, which at
      // radius 80 puts the points at -40, -20, 0 and 20 along the side.
      const float t = static_cast<float>(i) / static_cast<float>(n) - 0.5f;
      for (int side = 0; side < 4; ++side) out.push_back(point(side, t));
    }
  } else {
    for (int side = 0; side < 4; ++side) {
      for (int i = 0; i < n; ++i) {
        out.push_back(point(side, static_cast<float>(i) / static_cast<float>(n) - 0.5f));
      }
    }
  }
  return out;
}

// heightPosFix is the final height here, not an addition to the player's height as in
// FromAboveSpawn.
PosRot SquareSpawn(Vec3 player, const PosRot& relative, float heightPosFix) {
  return {{player.x + relative.position.x, heightPosFix, player.z + relative.position.z},
          relative.rotation};
}

float SnapToLane(float v) { return kLaneWidth * std::nearbyint(v / kLaneWidth); }

PosRot OppositeSidesSpawn(Vec3 player, float radius, float heightPosFix, int gridOffset,
                          bool leftSide, SideMode sides, LaneState& lanes) {
  const float base = SnapToLane(player.z);
  int z = static_cast<int>(base) + gridOffset;
  // Avoids using the same lane twice running by stepping one lane from the last one, up if it lay
  // below the player's lane, else down. With the player at z = 20, base is 18; offset 6 gives 24,
  // and if the last lane was also 24, the result is 18.
  if (std::abs(lanes.lastGridPos - z) <= static_cast<int>(kSameLane)) {
    z = static_cast<float>(lanes.lastGridPos) < base ? lanes.lastGridPos + 6
                                                     : lanes.lastGridPos - 6;
  }
  lanes.lastGridPos = z;
  const float lane = static_cast<float>(z);
  // Left-side copies sit half a lane lower, so with offsets in multiples of 6 the two driving
  // directions use separate lines.
  Vec3 at = leftSide ? Vec3{player.x - radius, heightPosFix, lane - 3.f}
                     : Vec3{player.x + radius, heightPosFix, lane};
  Vec3 drive = leftSide ? kVecRight : -kVecRight;
  if (sides != SideMode::diagonal) {
    const float turn = sides == SideMode::updown ? 45.f : -45.f;
    const Quat q = QuatFromEuler({0.f, turn, 0.f});
    const Vec3 pivot{SnapToLane(player.x), heightPosFix, base};
    // Turns the start point and the driving direction by the same angle about the player's snapped
    // place, so the whole path rotates and not just the heading.
    at = pivot + q * (at - pivot);
    drive = q * drive;
  }
  return {at, LookRotation(drive, kVecUp)};
}

}  // namespace pursuit
