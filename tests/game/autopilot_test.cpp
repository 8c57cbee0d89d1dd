// The built-in driver's choices: away from pursuers, towards pickups, back
// home when it strays, and a tap to restart after a game over.
#include "game/autopilot.h"
#include "vehicles/vehicle_fixture.h"

namespace pursuit {
namespace {

class AutopilotTest : public testing::VehicleFixture {
 protected:
  GameObject& Thing(const char* tag, Vec3 at) {
    GameObject& go = world.CreateObject(tag);
    go.tag = tag;
    go.transform.SetPosition(at);
    return go;
  }
  // The keys the pilot holds this frame for the car at the origin facing +z.
  InputSnapshot Decide() {
    car()->transform.SetPositionAndRotation({0, 0, 0}, kQuatIdentity);
    InputSnapshot snap;
    pilot.Drive(world, snap);
    return snap;
  }
  static bool Holds(const InputSnapshot& s, Key k) { return s.keysHeld.test(static_cast<size_t>(k)); }
  Autopilot pilot;
};

struct PilotCase {
  const char* what;
  const char* tag;
  Vec3 at;
  Key held;  // Key::None: straight on
};

TEST_F(AutopilotTest, SteersAwayFromPursuersAndTowardsPickups) {
  const PilotCase cases[] = {
      {"nothing around", nullptr, {}, Key::None},
      {"pursuer ahead on the right", "Enemy", {4, 0, 8}, Key::A},
      {"pursuer ahead on the left", "Enemy", {-4, 0, 8}, Key::D},
      {"pursuer far away", "Enemy", {4, 0, 80}, Key::None},
      {"pickup on the right", "Pickup", {20, 0, 10}, Key::D},
      {"pickup on the left", "Pickup", {-20, 0, 10}, Key::A},
  };
  StartRun();
  for (const PilotCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* thing = c.tag ? &Thing(c.tag, c.at) : nullptr;
    const InputSnapshot snap = Decide();
    EXPECT_EQ(Holds(snap, Key::A), c.held == Key::A);
    EXPECT_EQ(Holds(snap, Key::D), c.held == Key::D);
    if (thing) thing->SetActive(false);
  }
}

TEST_F(AutopilotTest, HeadsBackWhenFarFromTheStart) {
  StartRun();
  car()->transform.SetPositionAndRotation({300, 0, 0}, kQuatIdentity);
  const Vec3 want = pilot.WantedDirection(world, *car());
  EXPECT_LT(want.x, 0.f);
}

TEST_F(AutopilotTest, TapsToRestartAfterAGameOver) {
  StartRun();
  gm()->gameOver = true;
  gm()->gameOverDone = world.time().realTime() + 1.0;
  InputSnapshot early;
  pilot.Drive(world, early);
  EXPECT_EQ(early.touchCount, 0) << "not before the game is ready";
  gm()->gameOverDone = 0.0;
  InputSnapshot down, up;
  pilot.Drive(world, down);
  pilot.Drive(world, up);
  ASSERT_EQ(down.touchCount, 1);
  EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
  ASSERT_EQ(up.touchCount, 1);
  EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace pursuit
