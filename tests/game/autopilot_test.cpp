// The built-in driver's choices: away from pursuers, towards pickups, back
// home when it strays (or along the roads when it wanders), and a tap to
// restart after a game over.
#include "game/autopilot.h"

#include "support/run_state_access.h"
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
  // The keys a driver that has just looked around holds for the car at the
  // origin facing +z (a driver already at the wheel lists newcomers a few
  // frames late).
  InputSnapshot Decide() {
    car()->transform.SetPositionAndRotation({0, 0, 0}, kQuatIdentity);
    InputSnapshot snap;
    Autopilot fresh;
    fresh.Drive(world, snap);
    return snap;
  }
  static bool Holds(const InputSnapshot& s, Key k) {
    return s.keysHeld.test(static_cast<size_t>(k));
  }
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

TEST_F(AutopilotTest, WanderingFollowsTheRoadsInAStaircase) {
  pilot.wander = true;
  struct Step {
    const char* what;
    Vec3 car;
    Vec3 goal;
  };
  // Roads every 66 units through the tile centres; legs of four tiles; the turn
  // into the crossing road starts 20 units before it; the aim is 14 ahead.
  const Step steps[] = {
      {"the first leg runs along z on the nearest road", {3, 0, 10}, {0, 0, 24}},
      {"pushed aside, it aims back onto its road", {9, 0, 200}, {0, 0, 214}},
      {"near the crossing four tiles on it turns along x", {1, 0, 250}, {15, 0, 264}},
      {"down the crossing road", {100, 0, 262}, {114, 0, 264}},
      {"four tiles on, back to z on the next road", {250, 0, 263}, {264, 0, 277}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const Vec3 goal = pilot.UpdateWanderGoal(s.car);
    EXPECT_NEAR(goal.x, s.goal.x, 1e-3f);
    EXPECT_NEAR(goal.z, s.goal.z, 1e-3f);
  }
}

TEST_F(AutopilotTest, WanderingTakesTheCarAwayInsteadOfHome) {
  StartRun();
  pilot.wander = true;
  car()->transform.SetPositionAndRotation({300, 0, 0}, kQuatIdentity);
  pilot.UpdateWanderGoal(car()->transform.position());
  const Vec3 want = pilot.WantedDirection(world, *car());
  EXPECT_GT(want.x, 0.f) << "on to its road (x = 330), not back to the start";
  EXPECT_GT(want.z, 0.f);
}

TEST_F(AutopilotTest, TapsToRestartAfterAGameOver) {
  StartRun();
  EditRun(*gm()).gameOver = true;
  EditRun(*gm()).gameOverDone = world.time().realTime() + 1.0;
  InputSnapshot early;
  pilot.Drive(world, early);
  EXPECT_EQ(early.touchCount, 0) << "not before the game is ready";
  EditRun(*gm()).gameOverDone = 0.0;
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
