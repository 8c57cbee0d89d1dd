// The big pieces over time in a small world: the rock giant's six leaps and its
// end, the tornado's visits, lightning on its target, the missile silo's launch
// and re-arming, killer triggers wearing out, the icicles set off once, and the
// dance floor's ball.
#include "components/anim_mover.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/prefs.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "setpieces/disco_floor.h"
#include "setpieces/icicle_drop.h"
#include "setpieces/lightning.h"
#include "setpieces/missile_silo.h"
#include "setpieces/rock_king.h"
#include "setpieces/setpiece_calls.h"
#include "setpieces/setpiece_fixture.h"
#include "setpieces/tornado.h"
#include "setpieces/trigger_killer.h"
#include "support/run_state_access.h"
#include "vehicles/my_collision.h"

namespace pursuit {
namespace {

using testing::SetPieceWorld;

// Puts one hazard at a time into the fixture's small world and follows it, either by running
// frames or by calling its trigger handlers directly with the player's or a pursuer's collider.
// Outcomes are read from the components' own counters and flags, from object positions and active
// states, and from shared state such as unlocks, preferences and the log. Several objects are kept
// inactive until their fields are filled in, so that they start fully set up. Times are measured
// on the world's clock, not on real time.
class Hazards : public SetPieceWorld {};

TEST_F(Hazards, TheRockGiantLeapsSixTimesAtTheCarThenBlowsUpAndOpensHarm) {
  GameObject& giant = world.CreateObject("RockKing");
  giant.SetActive(false);
  giant.transform.SetPosition({0.f, 0.f, 12.f});
  auto& king = giant.AddComponent<RockKing>();
  giant.SetActive(true);
  player().transform.SetPosition({0.f, 0.f, 0.f});
  std::vector<float> landings;
  float peak = 0.f;
  int lastCount = 0;
  // The giant switching itself off is the normal end of this loop; the frame limit only stops a
  // giant that never finishes.
  for (int i = 0; i < 60 * 20 && giant.activeSelf(); ++i) {
    Frame();
    peak = std::max(peak, giant.transform.position().y);
    // A change in the jump count marks a landing, so comparing it after each frame gives the
    // landing time to within one frame.
    if (king.currentJumpCount != lastCount) {
      lastCount = king.currentJumpCount;
      landings.push_back(static_cast<float>(world.time().time()));
      // It lands just in front of the car.
      const Vec3 p = giant.transform.position();
      // Height is left out. The expected spot is 4 units along z from the car at the origin, and
      // the landing may miss it by less than 4 units.
      EXPECT_LT(glm::length(Vec2(p.x, p.z) - Vec2(0.f, 4.f)), 4.f) << "leap " << lastCount;
    }
  }
  EXPECT_FALSE(giant.activeSelf());
  // Must hold before the gaps are compared; six landings give five gaps.
  ASSERT_EQ(landings.size(), 6u);
  EXPECT_NEAR(peak, 28.f, 1.f);
  for (size_t i = 1; i < landings.size(); ++i) {
    // From landing to landing takes 2 + 0.7 = 2.7 s, and the 0.1 s allowed covers the frame steps.
    EXPECT_NEAR(landings[i] - landings[i - 1], 2.f + 0.7f, 0.1f) << "two seconds between leaps";
  }
  EXPECT_TRUE(general().isUnlocked("HARM"));
}

TEST_F(Hazards, TheRockGiantEndingAfterTheRunLeavesHarmLocked) {
  GameObject& giant = world.CreateObject("RockKing");
  auto& king = giant.AddComponent<RockKing>();
  // One leap is enough here and lets the giant finish within the 4 s run below.
  king.maxJumpCount = 1;
  // With the run already over the giant still ends and switches itself off, but it no longer
  // unlocks anything.
  EditRun(*gm()).gameOver = true;
  Run(4.0);
  EXPECT_FALSE(giant.activeSelf());
  EXPECT_FALSE(general().isUnlocked("HARM"));
}

TEST_F(Hazards, TheTornadoComesAt55SecondsThenEvery41AndLeavesAfter11) {
  GameObject& go = world.CreateObject("Tornado");
  auto& tornado = go.AddComponent<Tornado>();
  player().transform.SetPosition({0.f, 0.f, 0.f});
  Frame();
  // The visits are timed from the tornado's start and not from the world's, so the first frame's
  // time is the zero point for every time below.
  const double woke = world.time().time();
  EXPECT_FLOAT_EQ(go.transform.position().y, -999.f);
  // Takes a time since waking, not a duration, so the calls must go upwards; a time already past
  // runs no frame.
  auto runUntil = [&](double t) {
    while (world.time().time() - woke < t) Frame();
  };
  runUntil(54.9);
  EXPECT_EQ(tornado.appearances, 0);
  runUntil(55.1);
  ASSERT_EQ(tornado.appearances, 1);
  EXPECT_NEAR(glm::length(go.transform.position() - Vec3{90.f, 0.f, 0.f}), 0.f, 1.f)
      << "90 units to the right of the car";
  runUntil(60.0);
  EXPECT_LT(go.transform.position().x, 90.f) << "drifting towards the car";
  EXPECT_FALSE(tornado.goAway);
  // It came at 55 s, so it turns away at 55 + 11 = 66 s. The next visit is due at 55 + 41 = 96 s,
  // counted from the arrival and not from the departure.
  runUntil(66.2);
  EXPECT_TRUE(tornado.goAway) << "leaves after 11 s";
  runUntil(95.9);
  EXPECT_EQ(tornado.appearances, 1);
  // Moving the car shortly before the second visit shows that its place is taken on arrival: x
  // becomes 50 + 90 = 140 and z is 50.
  player().transform.SetPosition({50.f, 0.f, 50.f});
  runUntil(96.2);
  EXPECT_EQ(tornado.appearances, 2);
  EXPECT_NEAR(glm::length(go.transform.position() - Vec3{140.f, 0.f, 50.f}), 0.f, 1.f);
}

TEST_F(Hazards, WithALightningTargetEveryStrikeHitsIt) {
  GameObject& bolt = world.CreateObject("Lightning");
  bolt.SetActive(false);
  bolt.AddComponent<LineRenderer>();
  auto& salama = bolt.AddComponent<Salama>();
  GameObject& strike = world.CreateObject("StrikePoint");
  salama.destroyer = &strike;
  bolt.SetActive(true);
  GameObject& rod = world.CreateObject("Rod");
  rod.transform.SetPosition({30.f, 0.f, -7.f});
  rod.AddComponent<ThunderTarget>();
  int seen = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    // The count is compared around each single frame so that the positions are checked in the very
    // frame of the strike, before the strike point is moved away again.
    const int before = salama.strikes;
    Frame();
    if (salama.strikes != before) {
      ++seen;
      EXPECT_EQ(salama.targetSpot, rod.transform.position());
      EXPECT_EQ(strike.transform.position(), rod.transform.position());
    }
  }
  // Makes sure the checks inside the loop really ran.
  EXPECT_GE(seen, 5);
  // Without the target the bolts fall 12 to 24 units from the car.
  world.Destroy(&rod);
  // One frame passes before the flag is read, so that the removal of the target has taken effect.
  Frame();
  EXPECT_FALSE(gm()->isThunderTarget());
  for (int i = 0; i < 60 * 60; ++i) {
    const int before = salama.strikes;
    Frame();
    if (salama.strikes != before) {
      const float d = glm::length(salama.targetSpot - gm()->playerPos());
      // The distance is worked out again here in floats, so the bounds allow a thousandth for
      // rounding.
      EXPECT_GE(d, 12.f - 1e-3f);
      EXPECT_LE(d, 24.f + 1e-3f);
    }
  }
  Run(1.0);
  EXPECT_FLOAT_EQ(strike.transform.position().y, -999.f)
      << "parked below the stage between strikes";
}

TEST_F(Hazards, EnteringTheSiloTwiceWithinFiveSecondsLaunchesOnce) {
  // Starting from 3 shows that a launch adds to the stored count instead of replacing it: four
  // missiles make it 7, and four more make it 11.
  Prefs::SetInt(pref::kMissilesLaunched, 3);
  GameObject& siloGo = world.CreateObject("Silo");
  siloGo.SetActive(false);
  auto& silo = siloGo.AddComponent<MissileSilo>();
  for (int i = 0; i < 4; ++i) {
    GameObject& m = world.CreateObject("Missile", &siloGo);
    auto& mover = m.AddComponent<AnimMover>();
    mover.targetCoordinate = 50.f;
    mover.settings.loopCount = 1;
    mover.settings.autoKill = false;
    mover.startPaused = true;
    silo.missiles.emplace_back(&mover);
  }
  siloGo.SetActive(true);
  silo.OnTriggerEnter(*playerCollider);
  Run(2.0);
  // Two seconds after the launch the silo is not yet armed, so this entry must neither launch nor
  // count.
  silo.OnTriggerEnter(*playerCollider);
  Run(2.0);
  EXPECT_EQ(silo.launches, 1);
  EXPECT_EQ(Prefs::GetInt(pref::kMissilesLaunched), 7);
  // This brings the time to 2 + 2 + 1.2 = 5.2 s after the launch. The ignored entry at 2 s did not
  // restart the wait, or the silo would still be unarmed.
  Run(1.2);
  EXPECT_FALSE(silo.isDone) << "re-armed 5 s after the launch";
  silo.OnTriggerEnter(*playerCollider);
  Run(1.5);
  EXPECT_EQ(silo.launches, 2);
  EXPECT_EQ(Prefs::GetInt(pref::kMissilesLaunched), 11);
}

// A pursuer stand-in that a killer trigger can wreck.
GameObject& Wreckable(World& world, int i) {
  GameObject& car = world.CreateObject("Cop" + std::to_string(i));
  car.SetLayer(kPursuerLayer);
  car.AddComponent<BoxCollider>();
  car.AddComponent<MyCollision>().countCrash = false;
  return car;
}

TEST_F(Hazards, AKillerWithFiveHitPointsGoesAfterItsFifthCar) {
  GameObject& spikes = world.CreateObject("Spikes");
  auto& killer = spikes.AddComponent<TriggerKiller>();
  // Only the use of hit points is switched on; the number five is the component's default, so
  // changing that default breaks this test.
  killer.useHitpoints = true;
  for (int i = 0; i < 5; ++i) {
    // Checked before every car, so that the spikes going after an earlier one would be noticed.
    ASSERT_TRUE(spikes.activeSelf()) << i;
    GameObject& car = Wreckable(world, i);
    killer.OnTriggerEnter(*car.GetComponent<BoxCollider>());
    EXPECT_TRUE(car.GetComponent<MyCollision>()->isDone) << i;
    Run(0.2);  // past the damage rate
  }
  EXPECT_FALSE(spikes.activeSelf());
}

TEST_F(Hazards, AStayKillerWaitsForTheCarToStayAMoment) {
  GameObject& pit = world.CreateObject("Pit");
  auto& killer = pit.AddComponent<TriggerKiller>();
  killer.useTriggerStay = true;
  GameObject& car = Wreckable(world, 0);
  Collider& c = *car.GetComponent<BoxCollider>();
  killer.OnTriggerEnter(c);
  int steps = 0;
  // The limit of 200 steps, 4 s at 0.02 s each, ends the loop if the car is never wrecked.
  while (!car.GetComponent<MyCollision>()->isDone && steps < 200) {
    // The handler is called inside a fixed step, so the time it sees moves on by one step per
    // call, as it would under physics.
    world.time().BeginFixedStep();
    killer.OnTriggerStay(c);
    world.time().EndFixedStep();
    ++steps;
  }
  // 0.9 s is 45 steps of 0.02 s. The tolerance is just over one step, so 44 to 46 steps pass.
  EXPECT_NEAR(steps * 0.02f, 0.9f, 0.021f);
}

TEST_F(Hazards, ThreeIcicleMarksInAnyOrderSetTheIciclesOffOnce) {
  for (const std::array<int, 3> order : {std::array<int, 3>{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}) {
    GameObject& masterGo = world.CreateObject("IcicleMaster");
    auto& master = masterGo.AddComponent<TriggerIcicleDrop>();
    master.isMaster = true;
    GameObject& rain = world.CreateTemplate("IcicleRainForTest");
    rain.AddComponent<IcicleRain>();
    master.icicleSpawner = &rain;
    std::vector<TriggerIcicleDrop*> parts;
    for (int i = 0; i < 3; ++i) {
      auto& p = world.CreateObject("Mark").AddComponent<TriggerIcicleDrop>();
      p.master = &master;
      parts.push_back(&p);
    }
    // Counted after the template is made, so the result below is right whether or not the search
    // finds templates: only the spawned copy can add one.
    const size_t before = world.FindObjectsOfType<IcicleRain>().size();
    for (int i : order) {
      parts[static_cast<size_t>(i)]->OnTriggerEnter(*playerCollider);
      parts[static_cast<size_t>(i)]->OnTriggerEnter(*playerCollider);  // twice: counted once
    }
    master.OnTriggerEnter(*playerCollider);  // the master itself counts nothing
    EXPECT_EQ(world.FindObjectsOfType<IcicleRain>().size(), before + 1);
    EXPECT_EQ(master.currentCount, 3);
    EXPECT_FALSE(masterGo.activeSelf());
    EXPECT_EQ(Logged("currentCount: 3/3"), 1);
    // The log and the spawned rain would carry over into the next order and spoil its counts. The
    // frame afterwards lets the destruction take effect.
    devLines.clear();
    for (auto* r : world.FindObjectsOfType<IcicleRain>()) world.Destroy(&r->gameObject());
    Frame();
  }
}

TEST_F(Hazards, FourLitTilesDropTheDiscoBallAndSolveTheFoodCourt) {
  StagePopulate& tile = SpecialTile("FOOD COURT");
  GameObject& floorGo = world.CreateObject("Floor", &tile.gameObject());
  // The floor stays inactive until its ball and all its tiles are connected.
  floorGo.SetActive(false);
  auto& floor = floorGo.AddComponent<DiscoFloor>();
  GameObject& ball = world.CreateTemplate("Ball");
  floor.discoBall = &ball;
  std::vector<TexturePtr> textures;
  for (int i = 0; i < 3; ++i) textures.push_back(std::make_shared<Texture>(1, 1));
  std::vector<DiscoTexture*> tiles;
  // Six tiles with four needed leaves two that are never touched, tiles 3 and 4, for the last
  // check.
  for (int i = 0; i < 6; ++i) {
    GameObject& t = world.CreateObject("Tile", &floorGo);
    t.AddComponent<MeshRenderer>();
    auto& d = t.AddComponent<DiscoTexture>();
    d.textures = textures;
    d.floor = &floor;
    floor.tiles.emplace_back(&d);
    tiles.push_back(&d);
  }
  floorGo.SetActive(true);
  // These passes make six touches but reach only tiles 0, 1 and 2, so the count must stop at 3,
  // one short of the ball.
  for (int i = 0; i < 3; ++i) {
    tiles[0]->OnTriggerEnter(*playerCollider);  // one tile counts once
    tiles[static_cast<size_t>(i)]->OnTriggerEnter(*playerCollider);
  }
  EXPECT_EQ(floor.touchedCount, 3);
  EXPECT_TRUE(Listed(tile));
  EXPECT_NE(tiles[1]->GetComponent<MeshRenderer>()->material().mainTexture, nullptr) << "lit";
  // Tile 5 is the fourth different tile. Its touch alone finishes the floor, takes the stage tile
  // off the list and brings in the ball.
  tiles[5]->OnTriggerEnter(*playerCollider);
  EXPECT_FALSE(Listed(tile));
  EXPECT_TRUE(floor.isDone);
  EXPECT_NE(world.Find("Ball"), nullptr);
  EXPECT_NEAR(world.Find("Ball")->transform.position().y, 50.f, 1e-3f);
  for (auto* t : tiles) EXPECT_TRUE(t->dancing);
  // Untouched tiles now change colour by themselves.
  Run(0.8);
  // Tile 4 was never touched, so a texture on it can only come from the dancing.
  EXPECT_NE(tiles[4]->GetComponent<MeshRenderer>()->material().mainTexture, nullptr);
}

}  // namespace
}  // namespace pursuit
