// Waypoint loops driven in time or too slowly, the helicopter's launch and its
// wipe-out of the pursuers, and the released ghosts' hunt.
#include "content/cast/air_units.h"

#include <gtest/gtest.h>

#include "enemies/aircraft.h"
#include "enemies/enemy_fixture.h"
#include "enemies/ghost_attacker.h"
#include "enemies/launch_pads.h"
#include "enemies/wanderers.h"
#include "enemies/waypoint.h"
#include "engine/physics/box_collider.h"
#include "setpieces/ghost_graves.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"

namespace pursuit::testing {
namespace {

class AirUnitsTest : public EnemyFixture {
 protected:
  // The car stands at the origin with 1000 hit points, so a stray contact with a pursuer does not
  // wreck it in the middle of a test.
  void SetUp() override {
    StartRun();
    Frames(10);
    PlaceCar({0, 0, 0});
    car()->GetComponent<MyCollision>()->hitpoints = 1000;
  }
  // The waypoints get no position, because the tests call PlayerEntered directly instead of
  // driving the car there. Names start again at Waypoint0 on each call, so a lookup by name could
  // hit a point from an earlier set; go through the returned refs.
  std::vector<Ref<Waypoint>> Points(int n) {
    std::vector<Ref<Waypoint>> out;
    for (int i = 0; i < n; ++i) {
      GameObject& go = world.CreateObject("Waypoint" + std::to_string(i));
      out.emplace_back(&go.AddComponent<Waypoint>());
    }
    return out;
  }
  // Passes the points one after another, `gap` seconds apart.
  void DriveThrough(const std::vector<Ref<Waypoint>>& points, float gap) {
    // The wait also follows the last point, so `gap` seconds have passed since the final visit
    // when this returns. Three points 3.5 s apart are entered at about 0, 3.5 and 7 s, and the
    // call ends at about 10.5 s.
    for (const Ref<Waypoint>& p : points) {
      p.get()->PlayerEntered();
      // The deadline is taken anew from the clock at each point, so a wait may overrun by up to
      // one frame and the overruns add up. Keep the gaps well clear of the loop's time limit.
      const float until = Now() + gap;
      while (Now() < until) Frame();
    }
  }
  // Builds the template on the first call and copies it from then on, so MyCollision is added once
  // and the pursuers of a test share the same settings.
  GameObject& Pursuer(Vec3 at) {
    if (!pursuerTemplate) {
      pursuerTemplate = &PursuerTemplate({}, "Cop");
      // Hurt by the player's car only: the ground never wrecks it.
      pursuerTemplate->AddComponent<MyCollision>().mask = LayerBit(kPlayerLayer);
    }
    return Spawn(*pursuerTemplate, at);
  }
  // Null until the first call of Pursuer. GoogleTest makes a new fixture object for each test, so
  // the pointer never outlives the world it points into.
  GameObject* pursuerTemplate = nullptr;
};

TEST_F(AirUnitsTest, ALoopCountsOnlyWhenDrivenWithinItsTime) {
  // The span from first to last point is 7 s in the first case and 9 s in the second, so the
  // loop's default time limit has to lie between the two.
  const struct {
    float gap;  // seconds between points; three points span twice this
    bool done;
  } cases[] = {{3.5f, true}, {4.5f, false}};
  for (const auto& c : cases) {
    GameObject& go = world.CreateObject("Loop");
    auto& loop = go.AddComponent<WaypointMaster>();
    loop.rallyAchievement = false;
    loop.waypoints = Points(3);
    Frame();
    DriveThrough(loop.waypoints, c.gap);
    EXPECT_EQ(loop.loopsDone, c.done ? 1 : 0) << "points " << c.gap << " s apart";
    // This removes the loop but not its waypoints, which sit on objects of their own. The next
    // case makes a new set, so no visit carries over.
    world.Destroy(&go);
    Frame();
  }
}

TEST_F(AirUnitsTest, APlainLoopResetsAndCanBeDrivenAgain) {
  GameObject& go = world.CreateObject("Loop");
  auto& loop = go.AddComponent<WaypointMaster>();
  loop.waypoints = Points(2);
  Frame();
  DriveThrough(loop.waypoints, 0.5f);
  EXPECT_EQ(loop.loopsDone, 1);
  // The flags are already cleared when the first round is over, without any call from outside; the
  // second round below enters the same points again.
  for (const Ref<Waypoint>& p : loop.waypoints) EXPECT_FALSE(p.get()->isVisited());
  DriveThrough(loop.waypoints, 0.5f);
  EXPECT_EQ(loop.loopsDone, 2);
}

// Times count from the launch, with 1.3 s before the flight phases begin. Take-off is looked at
// 6.2 s and about 6.4 s in, on either side of 1.3 + 5; the wipe-out at 15.2 s and about 15.4 s, on
// either side of 1.3 + 14. A change to either duration has to move its pair of checks.
TEST_F(AirUnitsTest, TheHelicopterTakesOffAndWipesOutThePursuers14sAfterItsLaunch) {
  GameObject& heliGo = world.CreateObject("Helicopter");
  auto& heli = heliGo.AddComponent<HelicopterCtrl>();
  GameObject& followUp = world.CreateTemplate("FollowUp");
  heli.heliSpawner = &followUp;
  GameObject& padGo = world.CreateObject("Helipad");
  auto& pad = padGo.AddComponent<Helipad>();
  pad.heliCtrl = &heli;
  // With a single point, one PlayerEntered completes the loop and launches the helicopter.
  pad.waypoints = Points(1);
  std::vector<ObjectRef> cops;
  for (int i = 0; i < 3; ++i) {
    // The pursuers stand at x = 60, 68 and 76, far enough apart that their 1.8-wide boxes do not
    // touch, and about 85 units or more from the car. Nothing but the helicopter should wreck
    // them.
    GameObject& cop = Pursuer({60.f + 8.f * i, 0.f, 60.f});
    cop.GetComponent<CopAI>()->SetEnabled(false);  // parked, out of the way
    cops.emplace_back(&cop);
  }
  Frames(5);
  ASSERT_EQ(gm()->activeEnemies.size(), 3u);
  // Taken before the launch, so that the last check measures just the wrecks added by the
  // wipe-out.
  const int wrecksBefore = gm()->getCarCrashCount();

  pad.waypoints[0].get()->PlayerEntered();
  Frame();
  EXPECT_TRUE(heli.ignited);
  const float launched = Now();
  const float y0 = heliGo.transform.position().y;
  while (Now() < launched + 1.3f + 4.9f) Frame();
  EXPECT_TRUE(heli.flyMode);
  EXPECT_FALSE(heli.takeOffDone);
  EXPECT_GT(heliGo.transform.position().y, y0 + 30.f) << "rising before take-off";
  Frames(10);
  EXPECT_TRUE(heli.takeOffDone);
  EXPECT_NE(world.Find("FollowUp"), nullptr);
  while (Now() < launched + 1.3f + 13.9f) Frame();
  EXPECT_TRUE(heliGo.activeSelf());
  for (const ObjectRef& c : cops) EXPECT_TRUE(c.get() && c.get()->activeSelf());
  Frames(10);
  EXPECT_FALSE(heliGo.activeSelf()) << "gone after its flight";
  // A pursuer that was destroyed and one that was merely switched off both pass, since the ref is
  // tested before it is used.
  for (const ObjectRef& c : cops) EXPECT_FALSE(c.get() && c.get()->activeInHierarchy());
  EXPECT_EQ(gm()->getCarCrashCount(), wrecksBefore + 3) << "each counts as wrecked";
  // A pad launches once.
  pad.waypoints[0].get()->PlayerEntered();
  Frame();
  EXPECT_EQ(pad.loopsDone, 1);
}

// Both pursuers are about 14.1 units from the origin, where the ghosts start, so distance alone
// would not make the ghosts choose differently.
TEST_F(AirUnitsTest, TwoGhostsNeverHuntTheSamePursuerAndALostVictimIsReplaced) {
  GameObject& a = Pursuer({10.f, 0.f, 10.f});
  GameObject& b = Pursuer({-10.f, 0.f, 10.f});
  for (GameObject* cop : {&a, &b}) cop->GetComponent<CopAI>()->SetEnabled(false);
  GameObject& g1 = world.CreateObject("Ghost1");
  auto& ghost1 = g1.AddComponent<GhostAttacker>();
  ghost1.myMask = LayerBit(kPursuerLayer);
  GameObject& g2 = world.CreateObject("Ghost2");
  auto& ghost2 = g2.AddComponent<GhostAttacker>();
  ghost2.myMask = LayerBit(kPursuerLayer);
  Frames(3);
  ASSERT_TRUE(ghost1.target.get());
  ASSERT_TRUE(ghost2.target.get());
  EXPECT_NE(ghost1.target.get(), ghost2.target.get());
  // Ghost 1's victim goes some other way: it looks again and finds nothing free.
  GameObject* lost = ghost1.target.get();
  lost->SetActive(false);
  Frames(3);
  EXPECT_FALSE(ghost1.target.get() && ghost1.target.get() == lost);
  // The only other active pursuer is already ghost 2's victim, so ghost 1 can take nothing but
  // this new one.
  GameObject& c = Pursuer({0.f, 0.f, -15.f});
  c.GetComponent<CopAI>()->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(ghost1.target.get(), &c) << "a new victim within reach";
}

TEST_F(AirUnitsTest, GhostsLetOutOfTheGravesHuntThePursuersNearby) {
  GameObject& a = Pursuer({10.f, 0.f, 10.f});
  GameObject& b = Pursuer({-10.f, 0.f, 10.f});
  for (GameObject* cop : {&a, &b}) cop->GetComponent<CopAI>()->SetEnabled(false);
  GameObject& go = world.CreateObject("Graves");
  auto& graves = go.AddComponent<GhostGraves>();
  graves.ghostTemplate = &content::GhostAttackerTemplate(world);
  graves.graveSpots = {{-3.f, 1.f, 0.f}, {3.f, 1.f, 0.f}};
  Frames(3);
  EXPECT_TRUE(world.FindObjectsOfType<GhostAttacker>().empty()) << "nothing until the car comes";
  // The trigger is called by hand with the car's own collider, so the car need not drive into the
  // graves.
  graves.OnTriggerEnter(*car()->GetComponentInChildren<Collider>());
  Frames(3);
  const auto ghosts = world.FindObjectsOfType<GhostAttacker>();
  ASSERT_EQ(ghosts.size(), 2u);
  // Both pursuers being under attack, together with the different targets below, shows that the
  // two ghosts split them one to one.
  EXPECT_TRUE(gm()->isEnemyUnderAttack(a));
  EXPECT_TRUE(gm()->isEnemyUnderAttack(b));
  EXPECT_NE(ghosts[0]->target.get(), ghosts[1]->target.get());
  const Vec3 before = ghosts[0]->transform().position();
  Frames(10);
  const Vec3 victim = ghosts[0]->target.get()->transform.position();
  // Both distances are measured to the victim's position after the ten frames, so a shift of the
  // victim itself cannot pass for the ghost's approach.
  EXPECT_LT(glm::length(ghosts[0]->transform().position() - victim), glm::length(before - victim))
      << "it flies at its victim";
}

TEST_F(AirUnitsTest, AWalkingTargetDrawsThePursuersUntilItGoes) {
  GameObject& soul = world.CreateObject("Soul");
  auto& walk = soul.AddComponent<WanderMovement>();
  soul.AddComponent<SetAsTarget>();
  Frames(2);
  EXPECT_EQ(gm()->getPlayerTransform(false), &soul);
  EXPECT_EQ(gm()->getPlayerTransform(true), car()) << "the ghosts still follow the car";
  GameObject& cop = Pursuer({10.f, 0.f, 10.f});
  // No frame runs between the spawn and this check: a new pursuer has the walking target from the
  // start.
  EXPECT_EQ(cop.GetComponent<CopAI>()->target.get(), &soul);
  const Vec3 start = soul.transform.position();
  const float until = Now() + 1.f;
  while (Now() < until) Frame();
  // A pause within the measured second would shorten the walk and make the distance below
  // meaningless, so the test stops here if one is on.
  ASSERT_FALSE(walk.movementPaused);
  const Vec3 moved = soul.transform.position() - start;
  EXPECT_NEAR(glm::length(moved), 10.f, 0.5f) << "it walks at its speed";
  EXPECT_NEAR(moved.y, 0.f, 1e-4f);
  world.Destroy(&soul);
  Frames(2);
  EXPECT_EQ(gm()->getPlayerTransform(false), car());
  EXPECT_EQ(cop.GetComponent<CopAI>()->target.get(), car()) << "back after the car";
}

TEST_F(AirUnitsTest, AWanderingObjectDriftsAboutItsStartingSpot) {
  GameObject& wisp = world.CreateObject("Wisp");
  // Placed before Wander is added and away from the origin, so drifting about the world's centre
  // would not pass for drifting about the starting spot.
  wisp.transform.SetPosition({20.f, 0.f, 20.f});
  auto& wander = wisp.AddComponent<Wander>();
  wander.radius = 5.f;
  Frames(2);
  float farthest = 0.f;
  for (int i = 0; i < 600; ++i) {
    Frame();
    // The greatest distance is kept over all 600 frames, because the last position alone could
    // hide an earlier trip beyond the radius.
    farthest = std::max(farthest, glm::length(wisp.transform.position() - Vec3{20.f, 0.f, 20.f}));
  }
  EXPECT_GT(farthest, 0.5f) << "it moves";
  EXPECT_LE(farthest, 5.f + 1e-3f) << "within its radius";
}

TEST_F(AirUnitsTest, ALeavingGhostHuntsNoMoreAndRisesOutOfSight) {
  GameObject& cop = Pursuer({5.f, 0.f, 5.f});
  cop.GetComponent<CopAI>()->SetEnabled(false);
  GameObject& g = world.CreateObject("Ghost");
  auto& ghost = g.AddComponent<GhostAttacker>();
  ghost.myMask = LayerBit(kPursuerLayer);
  // Set before the first frame, so the ghost never gets to pick the pursuer, although it stands
  // only about 7 units away.
  ghost.ghostDone = true;  // as after its third wreck
  Frames(200);
  EXPECT_FALSE(ghost.target.get());
  EXPECT_FALSE(gm()->isEnemyUnderAttack(cop));
  EXPECT_GT(g.transform.position().y, 90.f);
}

}  // namespace
}  // namespace pursuit::testing
