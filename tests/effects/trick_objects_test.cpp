// The trick objects in the small driving world: the wrecking ball's chain, the
// drone's hits and departure, the decoy taking the pursuers and giving them back,
// the auto jump's trigger and its landing after the powerup runs out, and the
// beam that lifts a pursuer.
#include <gtest/gtest.h>

#include "content/effects/effect_templates.h"
#include "effects/auto_jump.h"
#include "effects/beam_up.h"
#include "effects/drone_ctrl.h"
#include "effects/dummy_decoy.h"
#include "effects/moukari.h"
#include "enemies/enemy_fixture.h"
#include "engine/physics/chain_joint.h"
#include "engine/physics/sphere_collider.h"
#include "support/run_state_access.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit::testing {
namespace {

class TrickObjects : public EnemyFixture {
 protected:
  void SetUp() override { StartRun(); }

  GameObject& Ball() {
    GameObject& t = world.CreateTemplate("Ball");
    auto& rb = t.AddComponent<Rigidbody>();
    rb.mass = 400.f;
    rb.useGravity = false;
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                     RigidbodyConstraints::FreezeRotationZ;
    t.AddComponent<SphereCollider>().radius = 1.f;
    t.AddComponent<ChainJoint>();
    t.AddComponent<Moukari>();
    return *world.Instantiate(t, car()->transform.position() - kVecForward * 10.f, kQuatIdentity);
  }

  GameObject& Pursuer(Vec3 at, int hitpoints = 100) {
    static GameObject* t = nullptr;
    GameObject& tmpl = PursuerTemplate({}, "P" + std::to_string(hitpoints));
    tmpl.AddComponent<MyCollision>().hitpoints = hitpoints;
    (void)t;
    return Spawn(tmpl, at);
  }
};

TEST_F(TrickObjects, TheChainHoldsTheBallAtItsLengthWhileTheCarTurns) {
  GameObject& ball = Ball();
  Moukari& m = *ball.GetComponent<Moukari>();
  EXPECT_TRUE(m.offset == 8.f || m.offset == 11.f || m.offset == 14.f);
  float worst = 0.f;
  for (int i = 0; i < 250; ++i) {
    Frame(i > 50 && i < 150 ? kRight : Hold{});
    if (i < 25) continue;
    const Vec3 d = ball.transform.position() - ball.GetComponent<ChainJoint>()->anchor;
    worst = std::max(worst, std::abs(glm::length(Vec3{d.x, 0.f, d.z}) - m.offset));
  }
  EXPECT_TRUE(ball.GetComponent<ChainJoint>()->fastened());
  EXPECT_LT(worst, 0.3f) << "the chain stretched or slackened";
  // Replaced car: the ball jumps to it at a new chain length.
  m.SetTarget(car());
  const Vec3 d = ball.transform.position() - car()->transform.position();
  EXPECT_NEAR(glm::length(Vec3{d.x, 0.f, d.z}), m.offset + Moukari::kChainBehindCar, 0.5f);
}

TEST_F(TrickObjects, TheBallWrecksAPursuerItSwingsInto) {
  GameObject& ball = Ball();
  Frames(20);
  // A pursuer standing where the ball must pass as the car drives on.
  GameObject& p = Pursuer(ball.transform.position() + kVecForward * 3.f, 1);
  p.GetComponent<CopAI>()->SetEnabled(false);
  for (int i = 0; i < 200 && p.activeSelf(); ++i) Frame();
  EXPECT_GE(ball.GetComponent<Moukari>()->hits, 1);
}

TEST_F(TrickObjects, TheDroneHitsSixTimesThenLeavesAndIsCalledAgainAsTheSameObject) {
  GameObject& droneObject = world.CreateObject("Drone");
  droneObject.SetActive(false);
  DroneCtrl& drone = droneObject.AddComponent<DroneCtrl>();
  auto call = [&] {
    drone.Reset();
    droneObject.transform.SetPosition(car()->transform.position() + Vec3{13.f, 10.f, 0.f});
    droneObject.SetActive(true);
    drone.SetMaster(car());
  };
  call();
  // Nobody near: it follows the car and never fires or leaves.
  Frames(250);
  EXPECT_EQ(drone.bulletsHitTarget, 0);
  EXPECT_TRUE(droneObject.activeSelf());
  EXPECT_FALSE(drone.isLeaving());
  // A pursuer that keeps up with the car, which it cannot wreck.
  car()->GetComponent<MyCollision>()->hitpoints = 100000;
  GameObject& p = Pursuer(car()->transform.position() + Vec3{4.f, 0.f, -6.f}, 1000);
  int frames = 0;
  while (!drone.magazineEmpty && frames < 3000) {
    Frame();
    ++frames;
    EXPECT_NE(drone.target.get(), car()) << "the drone aimed at the player's car";
  }
  ASSERT_TRUE(drone.magazineEmpty);
  EXPECT_EQ(drone.bulletsHitTarget, 6);
  // Six points from the drone, more if it rammed the car.
  EXPECT_LE(p.GetComponent<MyCollision>()->hitpoints, 1000 - 6);
  // Leaves within a second and is gone two seconds later.
  Frames(50);
  EXPECT_TRUE(drone.isLeaving());
  Frames(110);
  EXPECT_FALSE(droneObject.activeSelf());
  call();
  EXPECT_EQ(drone.bulletsHitTarget, 0);
  EXPECT_FALSE(drone.magazineEmpty);
  Frames(60);
  EXPECT_TRUE(droneObject.activeSelf()) << "the call is undone by the old departure";
  EXPECT_EQ(drone.myMaster.get(), car());
}

TEST_F(TrickObjects, TheDecoyTakesThePursuersAndGivesThemBack) {
  GameObject& p = Pursuer(car()->transform.position() + Vec3{0.f, 0.f, -20.f});
  gm()->AddEnemy(p);
  GameObject& t = world.CreateTemplate("Decoy");
  t.SetActive(false);
  t.AddComponent<Rigidbody>().constraints =
      RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  t.AddComponent<DummyDecoy>().lifespan = 2.f;
  GameObject* decoy =
      world.Instantiate(t, car()->transform.position(), car()->transform.rotation());
  decoy->SetActive(true);
  Frame();
  EXPECT_EQ(gm()->getPlayerTransform(), decoy);
  EXPECT_EQ(p.GetComponent<CopAI>()->target.get(), decoy);
  ObjectRef ref = decoy;
  for (int i = 0; i < 800 && ref; ++i) Frame();
  EXPECT_FALSE(ref) << "the decoy never came back";
  EXPECT_EQ(gm()->getPlayerTransform(), car());
  EXPECT_EQ(p.GetComponent<CopAI>()->target.get(), car());
}

TEST_F(TrickObjects, TheAutoJumpHopsOnlyWhenSomethingComesNear) {
  AutoJump& jumper = *car()->GetComponent<AutoJump>();  // every player car carries one
  jumper.activated = true;
  float top = 0.f;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(jumper.jumpingBusy) << "jumped with nothing near";
  car()->GetComponent<MyCollision>()->hitpoints = 100000;
  Pursuer(car()->transform.position() + car()->transform.forward() * 4.f)
      .GetComponent<CopAI>()
      ->SetEnabled(false);
  Frame();
  ASSERT_TRUE(jumper.jumpingBusy);
  EXPECT_EQ(car()->layer(), kAirLayer);
  // 0.8 s up and down, landing on the next step; the car's shadow stays on the
  // ground below it while it is up.
  ASSERT_NE(jumper.shadow.get(), nullptr);
  bool shadowed = true;
  for (int i = 0; i < 42; ++i) {
    Frame();
    const Vec3 p = car()->transform.position();
    top = std::max(top, p.y);
    if (p.y > 1.f) {
      const GameObject& shadow = *jumper.shadow.get();
      shadowed = shadowed && shadow.activeSelf() && shadow.transform.position().y < 0.2f &&
                 std::abs(shadow.transform.position().x - p.x) < 0.01f;
    }
  }
  EXPECT_NEAR(top, 9.f, 0.6f);
  EXPECT_TRUE(shadowed) << "no shadow on the ground under the hop";
  EXPECT_FALSE(jumper.shadow->activeSelf()) << "the shadow stayed after the landing";
  EXPECT_EQ(car()->layer(), kPlayerLayer);
  // Not active as a powerup: the landing disarms it.
  Frames(15);
  EXPECT_FALSE(jumper.activated);
  EXPECT_EQ(car()->transform.localScale(), Vec3(1.f));
}

TEST_F(TrickObjects, ABeamedPursuerRisesUnderItsLightAndIsWreckedASecondLater) {
  GameObject& poolsObject = world.CreateObject("Pools");
  poolsObject.SetActive(false);
  poolsObject.AddComponent<PoolManager>().beam = &content::effects::MakeBeam(world);
  poolsObject.SetActive(true);
  GameObject& t = PursuerTemplate({}, "Beamed");
  t.AddComponent<MyCollision>().hitpoints = 5;
  t.AddComponent<BeamUp>();
  GameObject& p = Spawn(t, car()->transform.position() + Vec3{0.f, 0.f, -30.f});
  gm()->AddEnemy(p);
  Frame();
  gm()->BeamEnemies();
  const GameObject* beam = world.Find("Beam");
  ASSERT_NE(beam, nullptr) << "no beam to see";
  EXPECT_NEAR(beam->transform.position().z, p.transform.position().z, 0.5f);
  EXPECT_FALSE(p.GetComponent<CopAI>()->enabled()) << "a beamed pursuer still steers";
  Frames(25);
  EXPECT_GT(p.transform.position().y, 5.f);
  EXPECT_FALSE(p.GetComponent<MyCollision>()->isDone);
  Frames(30);
  EXPECT_TRUE(p.GetComponent<MyCollision>()->isDone) << "not wrecked a second after the beam";
  Frames(20);
  EXPECT_EQ(world.Find("Beam", true), nullptr) << "the beam's copy was left behind";
}

TEST_F(TrickObjects, ThePowerupRunningOutInMidJumpLeavesTheCarToLandOnTheGround) {
  // The game's car has its jumper; the wear-off asks the car for it.
  AutoJump* own = car()->GetComponent<AutoJump>();
  AutoJump& jumper = own ? *own : car()->AddComponent<AutoJump>();
  jumper.activated = true;
  car()->GetComponent<MyCollision>()->hitpoints = 100000;
  Pursuer(car()->transform.position() + car()->transform.forward() * 4.f)
      .GetComponent<CopAI>()
      ->SetEnabled(false);
  Frame();
  ASSERT_TRUE(jumper.jumpingBusy);
  Frames(20);
  ASSERT_GT(car()->transform.position().y, 5.f) << "near the top of the hop";
  ASSERT_EQ(car()->layer(), kAirLayer);
  RunState& run = EditRun(*gm());
  run.itemActive = true;
  run.currentActiveItem = AutoJump::kAutoJumpItem;
  gm()->ItemWearOff();
  // Put back on its own layer up there, the car came down through the ground.
  EXPECT_EQ(car()->layer(), kAirLayer) << "still in the air: the landing puts it back";
  Frames(60);
  EXPECT_FALSE(jumper.jumpingBusy);
  EXPECT_FALSE(jumper.activated);
  EXPECT_EQ(car()->layer(), kPlayerLayer);
  EXPECT_NEAR(car()->transform.position().y, 0.f, 0.3f);
}

TEST_F(TrickObjects, AChainPullsABodyPlacedFarOutToItsLength) {
  GameObject& go = world.CreateObject("B");
  auto& rb = go.AddComponent<Rigidbody>();
  rb.useGravity = false;
  go.AddComponent<SphereCollider>();
  rb.mass = 400.f;
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                   RigidbodyConstraints::FreezeRotationZ;
  go.transform.SetPosition({10.f, 5.f, 0.f});
  auto& j = go.AddComponent<ChainJoint>();
  j.anchor = {0.f, 5.f, 0.f};
  j.length = 5.f;
  Frames(50);
  EXPECT_TRUE(j.fastened());
  EXPECT_NEAR(glm::length(go.transform.position() - j.anchor), 5.f, 0.01f);
  // Loosened while switched off, fastened again (at the new length) when back.
  go.SetActive(false);
  EXPECT_FALSE(j.fastened());
  j.length = 3.f;
  go.SetActive(true);
  Frames(50);
  EXPECT_NEAR(glm::length(go.transform.position() - j.anchor), 3.f, 0.01f);
}
}  // namespace
}  // namespace pursuit::testing
