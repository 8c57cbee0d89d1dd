#pragma once
// Where a spawner puts its copies around the player. The patterns are plain
// functions of the player's place so that the spawner only keeps the
// bookkeeping (which compass angle or square point comes next).
//   playerVelocity  straight in the player's path, R ahead
//   circle patterns on the circle of radius R at a compass angle
//   fromAbove       anywhere in the disc of radius R, above the player
//   square patterns on the square of half-side R, at the spawner's height
//   oppositeSides   lanes 6 units apart, driving across from alternate sides
#include <vector>

#include "enemies/pos_rot.h"

namespace pursuit {

enum class SpawnPattern {
  playerVelocity = 0,
  randomCircle = 1,
  randomSquare = 2,
  fromAbove = 3,
  shuffledCircle = 4,
  square = 5,
  circle = 6,
  oppositeSides = 7,
};

enum class SideMode { diagonal = 0, updown = 1, leftRight = 2 };

// Rotation looking from `from` toward `to` with `up` as up; none when they meet.
Quat FacingPoint(Vec3 from, Vec3 to, Vec3 up = kVecUp);

// `radius` along the player's ground direction of travel (nowhere when standing).
PosRot PlayerVelocitySpawn(Vec3 player, Vec3 velocity, float radius);
// On the circle at compass angle `degrees` (0 = +z, 90 = +x), facing the player.
PosRot CircleSpawn(Vec3 player, float degrees, float radius);
// `dir` a unit direction on the ground (x, z), `fraction` of the radius out.
PosRot FromAboveSpawn(Vec3 player, Vec2 dir, float fraction, float radius, float heightPosFix,
                      bool lookAtPlayer);
// The square's points relative to the player: interleaved by i (far, near,
// right, left for each i) or side by side (all far, all near, ...).
std::vector<PosRot> SquareLocations(int squareSplit, float radius, bool interleaved);
PosRot SquareSpawn(Vec3 player, const PosRot& relative, float heightPosFix);

// The lane bookkeeping of the oppositeSides pattern.
struct LaneState {
  int lastGridPos = 0;
};
// A multiple of 6 nearest to v (halves to the even multiple).
float SnapToLane(float v);
PosRot OppositeSidesSpawn(Vec3 player, float radius, float heightPosFix, int gridOffset,
                          bool leftSide, SideMode sides, LaneState& lanes);

}  // namespace pursuit
