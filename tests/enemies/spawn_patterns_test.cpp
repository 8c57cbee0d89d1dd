// The placement patterns: every copy lands on its ring (or in its disc), at
// the height the pattern asks, facing or driving the way it should, and the
// ring patterns place it beyond what the game camera shows.
#include "enemies/spawn_patterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace pursuit {
namespace {

constexpr float kR = 80.f;
// Half the diagonal of the landscape view of the game camera (orthographic
// size 22, 16:9): a copy farther than this from the car cannot be on screen.
const float kViewHalfDiagonal = std::sqrt(22.f * 22.f + (22.f * 16.f / 9.f) * (22.f * 16.f / 9.f));

float GroundDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
Vec3 Forward(const PosRot& p) { return p.rotation * kVecForward; }
// How well the copy faces the player: 1 straight at it.
float Facing(const PosRot& p, Vec3 player) {
  return glm::dot(Forward(p), glm::normalize(player - p.position));
}

const Vec3 kPlayers[] = {{0, 0, 0}, {13.5f, 0.2f, -47.f}, {-301.f, 0.f, 922.f}};

TEST(SpawnPatterns, PlayerVelocityLandsInThePathOrOnAStandingPlayer) {
  struct Case {
    Vec3 velocity;
    Vec2 offset;  // expected (x, z) from the player
    bool onRing;
  };
  const Case cases[] = {{{0, 0, 12}, {0, kR}, true},
                        {{-3, 0, 0}, {-kR, 0}, true},
                        // The body's vertical motion shortens the ground reach.
                        {{0, 6, 8}, {0, 0.8f * kR}, false},
                        {{0, 0, 0}, {0, 0}, false},
                        {{1e-6f, 0, 0}, {0, 0}, false}};
  for (Vec3 p : kPlayers) {
    for (const Case& c : cases) {
      const PosRot s = PlayerVelocitySpawn(p, c.velocity, kR);
      EXPECT_NEAR(s.position.x - p.x, c.offset.x, 1e-3f);
      EXPECT_NEAR(s.position.z - p.z, c.offset.y, 1e-3f);
      EXPECT_FLOAT_EQ(s.position.y, p.y);  // the player's own height
      if (c.onRing) {
        EXPECT_GT(Facing(s, p), 0.999f);
        EXPECT_GT(GroundDistance(s.position, p), kViewHalfDiagonal);
      }
    }
  }
}

TEST(SpawnPatterns, CircleIsOnTheRingAtTheCompassAngleFacingThePlayer) {
  const struct {
    float degrees;
    Vec2 dir;  // (x, z)
  } cases[] = {
      {0, {0, 1}}, {90, {1, 0}}, {180, {0, -1}}, {270, {-1, 0}}, {45, {0.70710678f, 0.70710678f}}};
  for (Vec3 p : kPlayers) {
    for (const auto& c : cases) {
      const PosRot s = CircleSpawn(p, c.degrees, kR);
      EXPECT_NEAR(s.position.x - p.x, c.dir.x * kR, 1e-3f) << c.degrees;
      EXPECT_NEAR(s.position.z - p.z, c.dir.y * kR, 1e-3f) << c.degrees;
      EXPECT_NEAR(s.position.y, p.y, 1e-4f);
      EXPECT_GT(Facing(s, p), 0.999f);
      EXPECT_GT(GroundDistance(s.position, p), kViewHalfDiagonal);
    }
  }
}

TEST(SpawnPatterns, FromAboveStaysInsideTheDiscAboveThePlayer) {
  const Vec3 p{5, 2, -7};
  for (float f : {0.f, 0.3f, 1.f}) {
    for (Vec2 d : {Vec2(1, 0), Vec2(0, -1), glm::normalize(Vec2(-2, 3))}) {
      const PosRot s = FromAboveSpawn(p, d, f, kR, 1.f, true);
      EXPECT_LE(GroundDistance(s.position, p), kR * f + 1e-3f);
      EXPECT_NEAR(GroundDistance(s.position, p), kR * f, 1e-3f);
      EXPECT_FLOAT_EQ(s.position.y, p.y + 1.f);  // above the player, not absolute
      const PosRot plain = FromAboveSpawn(p, d, f, kR, 1.f, false);
      EXPECT_EQ(plain.rotation, kQuatIdentity);
    }
  }
}

TEST(SpawnPatterns, SquarePointsLieOnTheSquareFacingInward) {
  for (bool interleaved : {true, false}) {
    for (int n : {1, 4, 7}) {
      const auto points = SquareLocations(n, kR, interleaved);
      ASSERT_EQ(points.size(), static_cast<size_t>(4 * n));
      std::set<std::pair<int, int>> distinct;
      for (const PosRot& rel : points) {
        const Vec3 c = rel.position;
        EXPECT_FLOAT_EQ(c.y, 0.f);
        const bool onX = std::abs(std::abs(c.x) - kR) < 1e-4f;
        const bool onZ = std::abs(std::abs(c.z) - kR) < 1e-4f;
        EXPECT_TRUE(onX || onZ) << c.x << "," << c.z;
        // Along a side the points run from -R/2 to below +R/2.
        const float along = onZ ? c.x : c.z;
        EXPECT_GE(along, -kR * 0.5f - 1e-4f);
        EXPECT_LT(along, kR * 0.5f);
        // Facing the middle of the square.
        EXPECT_GT(glm::dot(rel.rotation * kVecForward,
                           glm::normalize(-Vec3(onX ? c.x : 0, 0, onZ ? c.z : 0))),
                  0.999f);
        distinct.insert({static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.z))});
        const PosRot s = SquareSpawn({10, 5, 20}, rel, 1.f);
        EXPECT_FLOAT_EQ(s.position.y, 1.f);  // absolute height
        EXPECT_GT(GroundDistance(s.position, {10, 5, 20}), kViewHalfDiagonal);
      }
      EXPECT_EQ(distinct.size(), points.size());
    }
  }
  // The orders: interleaved by i, or all far points first.
  const auto inter = SquareLocations(4, kR, true);
  const auto sides = SquareLocations(4, kR, false);
  EXPECT_FLOAT_EQ(inter[1].position.z, -kR);  // i = 0: far, then near
  EXPECT_FLOAT_EQ(sides[1].position.z, kR);   // far, far, ...
  EXPECT_FLOAT_EQ(sides[0].position.x, -kR * 0.5f);
}

TEST(SpawnPatterns, LaneSnappingRoundsHalvesToEven) {
  const struct {
    float v, lane;
  } cases[] = {{0, 0},    {2.9f, 0},   {3.f, 0},   {9.f, 12},
               {-3.f, 0}, {-9.f, -12}, {14.f, 12}, {16.f, 18}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(SnapToLane(c.v), c.lane) << c.v;
}

TEST(SpawnPatterns, OppositeSidesDriveAcrossAndNeverRepeatALane) {
  const Vec3 p{40, 0, 61};  // base lane 60
  LaneState lanes;
  lanes.lastGridPos = -1000;
  const PosRot left = OppositeSidesSpawn(p, kR, 1.f, 6, true, SideMode::diagonal, lanes);
  EXPECT_EQ(lanes.lastGridPos, 66);
  EXPECT_EQ(left.position, Vec3(p.x - kR, 1.f, 63.f));  // half a lane off
  EXPECT_GT(glm::dot(Forward(left), kVecRight), 0.999f);
  const PosRot right = OppositeSidesSpawn(p, kR, 1.f, 12, false, SideMode::diagonal, lanes);
  EXPECT_EQ(right.position, Vec3(p.x + kR, 1.f, 72.f));
  EXPECT_GT(glm::dot(Forward(right), -kVecRight), 0.999f);

  // The same lane again (or one within 5): moved a lane toward the base lane.
  struct Case {
    int last, offset, expected;
  };
  const Case cases[] = {{66, 6, 60}, {54, -6, 60}, {62, 6, 56}, {60, 0, 54}, {48, 12, 72}};
  for (const Case& c : cases) {
    lanes.lastGridPos = c.last;
    OppositeSidesSpawn(p, kR, 1.f, c.offset, true, SideMode::diagonal, lanes);
    EXPECT_EQ(lanes.lastGridPos, c.expected) << c.last << " " << c.offset;
  }
}

TEST(SpawnPatterns, TurnedLanesKeepTheirDistanceAndDriveTheTurnedWay) {
  const Vec3 p{0, 0, 0};
  const struct {
    SideMode mode;
    bool left;
    Vec3 drive;
  } cases[] = {{SideMode::updown, true, {1, 0, -1}},
               {SideMode::updown, false, {-1, 0, 1}},
               {SideMode::leftRight, true, {1, 0, 1}},
               {SideMode::leftRight, false, {-1, 0, -1}}};
  for (const auto& c : cases) {
    LaneState lanes;
    lanes.lastGridPos = -1000;
    const PosRot s = OppositeSidesSpawn(p, kR, 1.f, 0, c.left, c.mode, lanes);
    LaneState flat;
    flat.lastGridPos = -1000;
    const PosRot d = OppositeSidesSpawn(p, kR, 1.f, 0, c.left, SideMode::diagonal, flat);
    EXPECT_NEAR(GroundDistance(s.position, p), GroundDistance(d.position, p), 1e-3f);
    EXPECT_GT(glm::dot(Forward(s), glm::normalize(c.drive)), 0.999f);
    EXPECT_FLOAT_EQ(s.position.y, 1.f);
  }
}

}  // namespace
}  // namespace pursuit
