// The placement warning and the blasts that wreck what stands near.
#include <gtest/gtest.h>

#include "enemies/enemy_fixture.h"
#include "support/run_state_access.h"
#include "world/collision_layers.h"
#include "world/remove_anim.h"

namespace pursuit::testing {
namespace {

// Checks the delayed collision warning and the blast that clears surroundings, with the car at
// speed along +z. A warning is requested for a parked pursuer, and its outcome is read only after
// enough frames for the delayed check to have run. That check also uses the run's on-course flag,
// which earlier checks may have changed, so tests that depend on it set it first.
class WarningTest : public EnemyFixture {
 protected:
  void SetUp() override {
    StartRun();
    Frames(60);
    PlaceCar({0, 0, 0});
    Frames(30);  // up to speed, heading +z
  }
  // The offset is along the world axes, so positive z means ahead only because the car is heading
  // that way.
  GameObject& Ahead(Vec3 offset) {
    GameObject& p = Spawn(PursuerTemplate(), car()->transform.position() + offset, 180.f);
    p.GetComponent<CopAI>()->SetEnabled(false);  // parked, so the case stays put
    p.GetComponent<Rigidbody>()->isKinematic = true;
    return p;
  }
  // The warning counts as shown while the call that takes it down is still pending.
  bool Warned() { return gm()->IsInvoking("DisableWarning"); }
};

TEST_F(WarningTest, ShownWhenTheCarDrivesAtTheNewPursuer) {
  gm()->CollisionWarning(Ahead({0, 0, 45}));
  Frames(15);  // 0.3 s: still checking
  EXPECT_FALSE(Warned());
  // Makes 0.5 s in all, past the check. The 45 frames further down are 0.9 s, enough to outlast
  // the display.
  Frames(10);
  EXPECT_TRUE(gm()->run().stillOnCourse);
  EXPECT_TRUE(Warned());
  Frames(45);  // shown for 0.8 s
  EXPECT_FALSE(Warned());
}

TEST_F(WarningTest, FarOffTheHeadingClearsTheCourseAndShowsNothing) {
  // Starts out true, so finding it false shows that the check cleared it.
  EditRun(*gm()).stillOnCourse = true;
  gm()->CollisionWarning(Ahead({30, 0, 45}));  // about 34 degrees off
  Frames(25);
  EXPECT_FALSE(gm()->run().stillOnCourse);
  EXPECT_FALSE(Warned());
}

TEST_F(WarningTest, BehindTheCarItWarnsOnlyWhileStillOnCourse) {
  for (bool onCourse : {false, true}) {
    EditRun(*gm()).stillOnCourse = onCourse;
    gm()->CollisionWarning(Ahead({0, 0, -30}));
    Frames(25);
    EXPECT_EQ(Warned(), onCourse);
    Frames(45);
  }
}

TEST_F(WarningTest, GoneOrOverBeforeTheCheckMeansNoWarning) {
  GameObject& p = Ahead({0, 0, 45});
  gm()->CollisionWarning(p);
  // The same placement leads to a warning in the first test; only switching the pursuer off before
  // the check differs here.
  p.SetActive(false);
  Frames(25);
  EXPECT_FALSE(Warned());
}

TEST_F(WarningTest, SurroundingsBlastKnocksAwayPropsOnItsLayersOnly) {
  auto prop = [&](Vec3 at, int layer) -> RemoveAnim& {
    GameObject& go = world.CreateObject("Prop");
    go.SetLayer(layer);
    go.transform.SetPosition(at);
    go.AddComponent<BoxCollider>();
    return go.AddComponent<RemoveAnim>();
  };
  const Vec3 c = car()->transform.position() + Vec3(60, 0, 0);
  RemoveAnim& near = prop(c + Vec3(5, 0.5f, 0), kPropLayer);
  RemoveAnim& far = prop(c + Vec3(40, 0.5f, 0), kPropLayer);
  // As close as the first prop and included in the mask passed in, yet spared: the blast has its
  // own choice of layers, and the mask can only narrow it, as the last case shows.
  RemoveAnim& otherLayer = prop(c + Vec3(-5, 0.5f, 0), kDefaultLayer);
  Frame();
  gm()->KillSurroundings(c, 20.f, kAllLayers);
  EXPECT_TRUE(near.hitDone);
  EXPECT_FALSE(far.hitDone);
  EXPECT_FALSE(otherLayer.hitDone);
  RemoveAnim& masked = prop(c + Vec3(0, 0.5f, 5), kPropLayer);
  Frame();
  gm()->KillSurroundings(c, 20.f, kAllLayers & ~LayerBit(kPropLayer));
  EXPECT_FALSE(masked.hitDone);
}

TEST_F(WarningTest, TargetsOfTheOtherHunters) {
  EXPECT_EQ(gm()->getThunderTarget(), kVecZero);  // none: the world origin
  GameObject& rod = world.CreateObject("Rod");
  rod.transform.SetPosition({3, 4, 5});
  gm()->SetThunderTarget(true, &rod);
  EXPECT_EQ(gm()->getThunderTarget(), Vec3(3, 4, 5));
  gm()->SetThunderTarget(false, &rod);
  EXPECT_EQ(gm()->getThunderTarget(), kVecZero);
  // With no helicopter mesh set, the player's position stands in for it.
  EXPECT_EQ(gm()->getHelicopterPos(), gm()->getPlayerPos());
  gm()->helicopterMesh = &rod;
  EXPECT_EQ(gm()->getHelicopterPos(), Vec3(3, 4, 5));
}

}  // namespace
}  // namespace pursuit::testing
