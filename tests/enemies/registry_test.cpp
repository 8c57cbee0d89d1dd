// The pursuer registry: sign-in follows the active state, targets follow the
// decoy and the car exchange, wrecks count and call the special-unit waves.
#include <gtest/gtest.h>

#include "enemies/enemy_fixture.h"
#include "support/run_state_access.h"

namespace pursuit::testing {
namespace {

// Exercises the game manager's bookkeeping for pursuers by calling it directly and reading back
// its lists, targets and counters. Spawning, switching off and destroying objects drive the list;
// the decoy and car exchange decide which target a pursuer is handed; wrecks move a counter
// against a threshold. The explosion tests reuse the same fixture and read their effect from the
// camera shake or from body velocities. Frames are stepped only where a test needs one to pass,
// such as after a destroy.
class RegistryTest : public EnemyFixture {
 protected:
  void SetUp() override { StartRun(); }
  size_t listed() { return gm()->activeEnemies.size(); }
};

TEST_F(RegistryTest, RegistrationFollowsActiveStateAcrossPoolReuse) {
  GameObject& t = PursuerTemplate();
  GameObject& a = Spawn(t, {10, 0, 10});
  GameObject& b = Spawn(t, {-10, 0, 10});
  EXPECT_EQ(listed(), 2u);
  gm()->AttackEnemy(a);
  gm()->AttackEnemy(a);  // a claim is listed once
  EXPECT_EQ(gm()->enemiesUnderAttack.size(), 1u);

  a.SetActive(false);  // back to its pool: unlisted, claim dropped
  EXPECT_EQ(listed(), 1u);
  EXPECT_FALSE(gm()->isEnemyUnderAttack(a));
  a.SetActive(true);
  a.SetActive(true);
  EXPECT_EQ(listed(), 2u);
  gm()->AddEnemy(a);  // a second add changes nothing
  EXPECT_EQ(listed(), 2u);

  // The list is read after a frame has passed since the destroy; of the two pursuers only the
  // reactivated one is left.
  world.Destroy(&b);
  Frame();
  EXPECT_EQ(listed(), 1u);
  GameObject& stranger = world.CreateObject("Stranger");
  gm()->RemoveEnemy(stranger);  // removing one not listed is harmless
  gm()->ReleaseEnemy(stranger);
  EXPECT_EQ(listed(), 1u);
}

TEST_F(RegistryTest, NearestPursuerIsTheFirstOfEquallyNearOnes) {
  EXPECT_EQ(gm()->getEnemyTarget(), nullptr);
  PlaceCar({0, 0, 0});
  GameObject& t = PursuerTemplate();
  // The far one is spawned first, so answering with the first in the list would fail. The other
  // two are both 8 units away, which leaves spawn order as the only difference between them.
  GameObject& far = Spawn(t, {0, 0, 30});
  GameObject& nearA = Spawn(t, {8, 0, 0});
  GameObject& nearB = Spawn(t, {-8, 0, 0});
  (void)far;
  (void)nearB;
  EXPECT_EQ(gm()->getEnemyTarget(), &nearA);
}

TEST_F(RegistryTest, DecoyTakesOverAndHandsBackToTheCar) {
  GameObject& t = PursuerTemplate();
  GameObject& before = Spawn(t, {20, 0, 0});
  EXPECT_EQ(before.GetComponent<CopAI>()->target.get(), car());

  GameObject& decoy = world.CreateObject("Decoy");
  gm()->setAltTarget(&decoy);
  // This hands the decoy to pursuers already out. The one spawned next gets it without another
  // update, through the alternative target set above.
  gm()->UpdateEnemyTarget(&decoy);
  EXPECT_EQ(before.GetComponent<CopAI>()->target.get(), &decoy);
  GameObject& after = Spawn(t, {-20, 0, 0});
  EXPECT_EQ(after.GetComponent<CopAI>()->target.get(), &decoy);
  // Spawners and pickups asking past the decoy always get the car.
  EXPECT_EQ(gm()->getPlayerTransform(true), car());

  // The decoy has to be cleared before the update: the target is looked up with the decoy allowed,
  // so in the other order the pursuers would be given the decoy again.
  gm()->setAltTarget(nullptr);
  gm()->UpdateEnemyTarget(gm()->getPlayerTransform(false));
  EXPECT_FALSE(gm()->run().useAltTarget);
  EXPECT_EQ(before.GetComponent<CopAI>()->target.get(), car());
  EXPECT_EQ(after.GetComponent<CopAI>()->target.get(), car());
}

TEST_F(RegistryTest, DuringTheCarExchangePursuersGetTheMarker) {
  GameObject& decoy = world.CreateObject("Decoy");
  gm()->setAltTarget(&decoy);
  // The decoy is still set here, so the test also shows that the exchange takes precedence over
  // it.
  gm()->autoChangeBusy = true;
  GameObject& p = Spawn(PursuerTemplate(), {20, 0, 0});
  EXPECT_EQ(p.GetComponent<CopAI>()->target.get(), gm()->playerMarker.get());
  EXPECT_EQ(gm()->getPlayerTransform(true), gm()->playerMarker.get());
  gm()->autoChangeBusy = false;
}

TEST_F(RegistryTest, WrecksCountUntilGameOverAndCallWavesAfterTheEleventh) {
  gm()->Start();  // first frame values: count 0, threshold = wave size
  EXPECT_EQ(gm()->run().nextSwatWhenCarsCrashed, 10);
  // The count must exceed the threshold, not just reach it: the tenth wreck gives 10 against 10
  // and calls nothing, the eleventh gives 11.
  for (int i = 1; i <= 10; ++i) {
    gm()->CarCrash();
    EXPECT_FALSE(gm()->CallSwat()) << "after wreck " << i;
  }
  gm()->CarCrash();
  EXPECT_TRUE(gm()->CallSwat());
  // The new threshold is the current count plus the wave size, 11 + 10 = 21. Adding to the old
  // threshold would give 20.
  gm()->ScheduleNextSwat();  // a wave car placed: next one ten wrecks on
  EXPECT_EQ(gm()->run().nextSwatWhenCarsCrashed, 21);
  EXPECT_FALSE(gm()->CallSwat());
  for (int i = 0; i < 10; ++i) gm()->CarCrash();
  EXPECT_FALSE(gm()->CallSwat());  // 21 wrecks: not yet past 21
  gm()->CarCrash();
  EXPECT_TRUE(gm()->CallSwat());
  EXPECT_EQ(gm()->getCarCrashCount(), 22);

  EditRun(*gm()).gameOver = true;
  gm()->CarCrash();
  EXPECT_EQ(gm()->getCarCrashCount(), 22);
}

TEST_F(RegistryTest, AirstrikeFlagHoldsForTheFrameOfTheCallOnly) {
  Spawn(PursuerTemplate(), {20, 0, 0});
  gm()->KillEnemies();
  // The flag has to be read within the frame of the call, as one step later it is down again.
  EXPECT_TRUE(gm()->enemiesBeingRemoved());
  Frame();
  EXPECT_FALSE(gm()->enemiesBeingRemoved());
}

// Explosions: heard and (large ones) felt within 30 units of the car.
struct BlastCase {
  // Size 1 is large enough to shake the camera; 0 and -1 are not, even at 5 units.
  int size;
  float distance;
  bool shakes;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter when a case
// fails.
void PrintTo(const BlastCase& c, std::ostream* os) {
  *os << "size " << c.size << " at " << c.distance << " units";
}

class ExplosionTest : public RegistryTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosionTest, ShakesOnlyWhenLargeAndNear) {
  const BlastCase c = GetParam();
  PlaceCar({0, 0, 0});
  Shake* shake = gm()->cameraShake.get();
  ASSERT_NE(shake, nullptr);
  // Cleared first, so a positive duration afterwards can only come from this blast.
  shake->duration = 0.f;
  gm()->Explode(c.size, {c.distance, 0, 0});
  EXPECT_EQ(shake->duration > 0.f, c.shakes);
}

// 29.9 and 31 lie on either side of the 30-unit limit, while the two cases at 5 units vary the
// size alone.
INSTANTIATE_TEST_SUITE_P(Blasts, ExplosionTest,
                         ::testing::Values(BlastCase{1, 10.f, true}, BlastCase{1, 29.9f, true},
                                           BlastCase{1, 31.f, false}, BlastCase{0, 5.f, false},
                                           BlastCase{-1, 5.f, false}));

TEST_F(RegistryTest, InsideAWarpZoneExplosionsShowNothing) {
  PlaceCar({0, 0, 0});
  EditRun(*gm()).inWarpZone = true;
  gm()->cameraShake->duration = 0.f;
  // Large and only 2 units away, so outside the warp zone this blast would shake the camera.
  gm()->Explode(1, {2, 0, 0});
  EXPECT_EQ(gm()->cameraShake->duration, 0.f);
  EditRun(*gm()).inWarpZone = false;
}

TEST_F(RegistryTest, BlastPushesSimulatedBodiesAndSparesKinematicOnes) {
  // Moves the car about 141 units from the blast, so it plays no part in the result.
  PlaceCar({100, 0, 100});
  GameObject& t = PursuerTemplate();
  GameObject& loose = Spawn(t, {5, 0, 0});
  GameObject& fixed = Spawn(t, {-5, 0, 0});
  fixed.GetComponent<Rigidbody>()->isKinematic = true;
  Frame();
  gm()->ExplosionForce({0, 0, 0}, 20.f, 25.f, kAllLayers);
  const Vec3 v = loose.GetComponent<Rigidbody>()->velocity();
  EXPECT_GT(v.x, 1.f);  // away from the blast
  EXPECT_GT(v.y, 0.f);  // lifted
  EXPECT_EQ(fixed.GetComponent<Rigidbody>()->velocity(), kVecZero);
}

TEST_F(RegistryTest, FirstPursuerComesFromTheStagesTemplate) {
  // The jump height serves as a tag: copies carry it over, so it tells which template the first
  // pursuer was made from. Stage 0 must yield 1 and stage 6 must yield 2.
  GameObject& plain = PursuerTemplate([](CopAI& ai) { ai.jumpHeight = 1.f; }, "Plain");
  GameObject& future = PursuerTemplate([](CopAI& ai) { ai.jumpHeight = 2.f; }, "Future");
  gm()->enemyCars = {&plain, &future};
  gm()->respawn->transform.SetPosition({10, 0, 10});
  for (int stage : {0, 6}) {
    Prefs::SetInt("StageIndex", stage);
    gm()->CreateStageFirstEnemy();
    GameObject* first = world.Find("FirstEnemy");
    ASSERT_NE(first, nullptr);
    // The pursuer stands at a fixed offset from the respawn point: with that at (10, 10) on the
    // ground it lands at x = 6.4914 and z = -6.3.
    EXPECT_NEAR(first->transform.position().x, 10.f - 3.5086f, 1e-4f);
    EXPECT_NEAR(first->transform.position().z, 10.f - 16.3f, 1e-4f);
    ASSERT_NE(first->GetComponent<CopAI>(), nullptr);
    EXPECT_EQ(first->GetComponent<CopAI>()->jumpHeight, stage == 6 ? 2.f : 1.f);
    // Removed, with a frame to take effect, so that the search by name in the next pass cannot
    // find the previous stage's pursuer.
    world.Destroy(first);
    Frame();
  }
  gm()->enemyCars.clear();
  gm()->CreateStageFirstEnemy();  // no template: nothing, no crash
  EXPECT_EQ(world.Find("FirstEnemy"), nullptr);
}

}  // namespace
}  // namespace pursuit::testing
