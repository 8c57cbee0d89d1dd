// The car never stays pinned against a wall: driven nose-first into one at any
// angle it slides off along it, whether the player steers or not, and a post
// caught by one front corner pushes it aside.
#include "vehicle_fixture.h"
#include "world/collision_layers.h"

namespace pursuit {
namespace {

using testing::Hold;

struct GlanceCase {
  const char* what;
  float yaw;    // the car's heading, degrees from +z (the wall's normal)
  Hold hold;    // what the player does once the car is at the wall
  Vec3 wallAt;  // the obstacle's centre and size
  Vec3 wallSize;
};

void PrintTo(const GlanceCase& c, std::ostream* os) { *os << c.what; }

// A long wall across the road 30 units ahead, and a post in front of the left corner.
constexpr Vec3 kWallAt{0.f, 2.f, 30.f}, kWallSize{60.f, 4.f, 2.f};
constexpr Vec3 kPostAt{-1.3f, 1.f, 20.f}, kPostSize{1.f, 2.f, 1.f};

const GlanceCase kCases[] = {
    {"StraightOnNoInput", 0.f, {}, kWallAt, kWallSize},
    {"StraightOnSteeringRight", 0.f, testing::kRight, kWallAt, kWallSize},
    {"StraightOnSteeringLeft", 0.f, testing::kLeft, kWallAt, kWallSize},
    {"SlightlyAngledNoInput", 10.f, {}, kWallAt, kWallSize},
    {"AngledNoInput", 30.f, {}, kWallAt, kWallSize},
    {"PostOnTheLeftCorner", 0.f, {}, kPostAt, kPostSize},
};

class WallGlanceTest : public testing::VehicleFixture,
                       public ::testing::WithParamInterface<GlanceCase> {};

TEST_P(WallGlanceTest, TheCarDoesNotStayPinned) {
  const GlanceCase& c = GetParam();
  StartRun();
  GameObject& wall = world.CreateObject("Wall");  // static scenery: layer 0, no body
  wall.transform.SetPosition(c.wallAt);
  wall.AddComponent<BoxCollider>().size = c.wallSize;
  car()->transform.SetRotation(QuatFromEuler({0.f, c.yaw, 0.f}));
  // Two seconds to reach the obstacle and run into it, then two more with the
  // player's hands as the case has them.
  Frames(100);
  float path = 0.f;
  Vec3 last = car()->transform.position();
  for (int i = 0; i < 100; ++i) {
    Frame(c.hold);
    Vec3 step = car()->transform.position() - last;
    step.y = 0.f;
    path += glm::length(step);
    last = car()->transform.position();
  }
  // A pinned car goes nowhere; one that slid off (or circles, steering all the
  // way) covers most of its 45 units.
  EXPECT_GT(path, 25.f) << "ended at (" << last.x << ", " << last.z << ")";
  EXPECT_GT(car()->transform.up().y, 0.999f) << "never tips";
}

INSTANTIATE_TEST_SUITE_P(Walls, WallGlanceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Off a wall the car drives on as before: the glance only acts on contact.
TEST_F(WallGlanceTest, NothingChangesAwayFromWalls) {
  StartRun();
  Frames(150);
  EXPECT_FALSE(ctrl()->againstWall);
  EXPECT_NEAR(bodySpeed(), 22.6f, 0.3f);
}

// A ghost car passes through walls, so there is nothing to glance off.
TEST_F(WallGlanceTest, ACarOnAPassingLayerIsLeftAlone) {
  StartRun();
  PhysicsWorld::Of(world)->SetLayerCollision(kAirLayer, kDefaultLayer, false);
  GameObject& wall = world.CreateObject("Wall");
  wall.transform.SetPosition({0.f, 2.f, 3.f});
  wall.AddComponent<BoxCollider>().size = kWallSize;
  car()->SetLayer(kAirLayer);
  Frames(2);
  EXPECT_FALSE(ctrl()->againstWall);
}

}  // namespace
}  // namespace pursuit
