// The chase spawner's pool and cap, the special units at the wreck thresholds,
// counted waves, and the lanes of traffic: where they lie, how a car drives
// one, brakes and leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/count_spawn.h"
#include "enemies/enemy_fixture.h"
#include "enemies/spawn_square.h"
#include "enemies/spawn_swat.h"
#include "enemies/spawner_cs.h"
#include "enemies/traffic_car.h"
#include "support/run_state_access.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"

namespace pursuit::testing {
namespace {

// Needs no world, as the cap depends on the seconds passed in and on maxCops. The cases come in
// pairs on either side of a step, and the step belongs to the higher cap: 5.9 s gives 3, 6.0 s
// gives 5.
TEST(ChaseSpawnerCap, RisesOverTheFirstQuarterMinute) {
  SpawnerCS s;
  s.maxCops = 15;
  const struct {
    double seconds;
    int cap;
  } cases[] = {{0.0, 3},  {5.9, 3},  {6.0, 5},   {9.9, 5},
               {10.0, 8}, {14.9, 8}, {15.0, 15}, {300.0, 15}};
  for (const auto& c : cases) EXPECT_EQ(s.CapAt(c.seconds), c.cap) << c.seconds;
}

TEST(SpawnAheadWarning, OnlyInFrontAndWithinFourteenDegrees) {
  const Vec3 player{0.f}, v{0.f, 0.f, 10.f};
  const struct {
    float degrees;  // of the spawn point from the heading
    bool ahead;
  } cases[] = {{0.f, true}, {13.f, true}, {15.f, false}, {90.f, false}, {180.f, false}};
  for (const auto& c : cases) {
    const float a = glm::radians(c.degrees);
    // The heading is +z, so the sine goes to x and the cosine to z. At 13 degrees the point lies
    // at about (20.2, 0, 87.7), still 90 units from the car.
    const Vec3 at{std::sin(a) * 90.f, 0.f, std::cos(a) * 90.f};
    EXPECT_EQ(SpawnAhead(player, v, at, 14.f), c.ahead) << c.degrees;
  }
  // The point lies straight along +z, but without a velocity there is no heading to be ahead of,
  // so the answer is no.
  EXPECT_FALSE(SpawnAhead(player, kVecZero, {0.f, 0.f, 90.f}, 14.f)) << "a standing car";
}

TEST(TrafficLanes, FortyLaneEndsOnTheGridWithTheDefaults) {
  const std::vector<PosRotDir> lanes = SpawnSquare::Lanes(80, 8);
  ASSERT_EQ(lanes.size(), 40u);
  int counts[4] = {};
  for (const PosRotDir& l : lanes) {
    // The direction serves as an index, so its four values have to run from 0 to 3.
    ++counts[static_cast<int>(l.direction)];
    // Each end looks along its lane, into the square.
    const Vec3 ahead = l.rotation * kVecForward;
    // Ten units along the heading separates the two cases: from an end at 80 a car looking inward
    // reaches 70, one looking outward 90, which is over the limit.
    const Vec3 inside = l.position + ahead * 10.f;
    EXPECT_LE(std::abs(inside.x), 80.f);
    EXPECT_LE(std::abs(inside.z), 80.f);
  }
  for (int c : counts) EXPECT_EQ(c, 10);
  EXPECT_TRUE(SpawnSquare::Lanes(80, 0).empty());
  // Lane 1 (odd): from the far side driving down, and from the right driving left.
  EXPECT_EQ(lanes[2].position, Vec3(-72.f, 0.f, 80.f));
  EXPECT_EQ(lanes[2].direction, TrafficDirection::down);
  EXPECT_EQ(lanes[3].position, Vec3(80.f, 0.f, -72.f));
  EXPECT_EQ(lanes[3].direction, TrafficDirection::left);
}

// With lanes 8 wide the grid step is 16. Whole numbers go up to the next multiple, so 1 gives 16,
// -1 gives 0 and -17 gives -16. The fraction is settled first: 16.5 counts as 16 and stays, while
// 17.5 ends at 32. The height passes through unchanged.
TEST(TrafficLanes, SpawnPointsSnapToTwiceTheLaneWidth) {
  const struct {
    float in, out;
  } cases[] = {{0.f, 0.f},    {0.4f, 0.f}, {1.f, 16.f},    {16.f, 16.f},  {16.5f, 16.f},
               {17.5f, 32.f}, {-1.f, 0.f}, {-16.f, -16.f}, {-17.f, -16.f}};
  for (const auto& c : cases) {
    const Vec3 s = SpawnSquare::SnappedPoint({c.in, 3.f, c.in}, 8);
    EXPECT_EQ(s.x, c.out) << c.in;
    EXPECT_EQ(s.z, c.out) << c.in;
    EXPECT_EQ(s.y, 3.f);
  }
}

class SpawnersTest : public EnemyFixture {
 protected:
  void SetUp() override {
    StartRun();
    Frames(30);
    PlaceCar({0, 0, 0});
    car()->GetComponent<MyCollision>()->hitpoints = 1000;
    // Only a template: the spawners under test make the copies.
    enemy = &PursuerTemplate({}, "Copy");
  }
  template <typename T>
  T& Spawner(const std::function<void(T&)>& setup) {
    GameObject& go = world.CreateObject("TestSpawner");
    // Switched off while the component is added and set up, so that it comes to life with its
    // fields already filled in.
    go.SetActive(false);
    auto& s = go.AddComponent<T>();
    if (setup) setup(s);
    go.SetActive(true);
    return s;
  }
  int active(const std::vector<ObjectRef>& pool) {
    int n = 0;
    // A ref whose object is gone reads as null, so it is tested first and counts as not active.
    for (const ObjectRef& r : pool) n += r.get() && r.get()->activeSelf() ? 1 : 0;
    return n;
  }
  // The template carries a CopAI too but is not among the results, as the exact counts in the
  // tests show.
  int copies() { return static_cast<int>(world.FindObjectsOfType<CopAI>().size()); }
  GameObject* enemy = nullptr;
};

TEST_F(SpawnersTest, ChaseSpawnerKeepsItsPoolAndReusesAWreckedMember) {
  auto& s = Spawner<SpawnerCS>([this](SpawnerCS& c) {
    c.enemyType = {enemy};
    c.maxCops = 2;
  });
  Frame();
  // The pool is filled to maxCops within the first frame, with its members switched off; spawning
  // means waking one of them.
  ASSERT_EQ(s.mediumCops.size(), 2u);
  EXPECT_EQ(active(s.mediumCops), 0);
  // 1.6 s leaves room for about three attempts at two places.
  Frames(80);  // attempts every half second
  EXPECT_EQ(active(s.mediumCops), 2);
  EXPECT_EQ(s.mostEnemies, 2);
  // 90 units out on the circle round the car.
  for (const ObjectRef& r : s.mediumCops) {
    const Vec3 p = r.get()->transform.position();
    // The car stands at the origin, so the length of the flat position is the distance from it.
    // The wide tolerance is there because the pursuers have been driving since they appeared.
    EXPECT_NEAR(std::hypot(p.x, p.z), SpawnerCS::kSpawnDistance, 25.f) << r.get()->name;
    EXPECT_EQ(r.get()->name.rfind("ENEMY_", 0), 0u);
  }
  // The member is switched off, not destroyed, which is what lets the pool use it again.
  s.mediumCops[0].get()->SetActive(false);  // as a wreck does
  // 30 frames are 0.6 s, longer than the half second between attempts, so at least one falls
  // inside.
  Frames(30);
  EXPECT_EQ(active(s.mediumCops), 2) << "the freed place filled on the next attempt";
  EXPECT_EQ(copies(), 2) << "no copies beyond the pool";
}

TEST_F(SpawnersTest, SpecialUnitComesPastTheThresholdOnlyWhileOneIsFree) {
  auto& s = Spawner<SpawnSwat>([this](SpawnSwat& w) { w.enemyTemplate = enemy; });
  Frame();
  ASSERT_EQ(s.swatList.size(), 1u);
  Frames(60);
  EXPECT_EQ(active(s.swatList), 0) << "no wrecks yet";
  EditRun(*gm()).carCrashes = EditRun(*gm()).nextSwatWhenCarsCrashed + 1;
  Frames(60);
  EXPECT_EQ(active(s.swatList), 1);
  // Sending the unit moves the threshold to the current wrecks plus one wave, so the same wrecks
  // cannot call a second one.
  EXPECT_EQ(gm()->run().nextSwatWhenCarsCrashed, gm()->run().carCrashes + gm()->swatWave);
  // Past the next threshold with the unit still out: nothing, and the call waits.
  EditRun(*gm()).carCrashes = EditRun(*gm()).nextSwatWhenCarsCrashed + 1;
  Frames(60);
  EXPECT_EQ(active(s.swatList), 1);
  // An unanswered call leaves the threshold where it was, so the call still stands and is met
  // below as soon as the unit is free.
  EXPECT_TRUE(gm()->CallSwat());
  s.swatList[0].get()->SetActive(false);
  Frames(60);
  EXPECT_EQ(active(s.swatList), 1);
  EXPECT_FALSE(gm()->CallSwat());
}

TEST_F(SpawnersTest, ACountedWaveMakesItsCountThenGoesAndItsWrecksGoToo) {
  Spawner<CountSpawn>([this](CountSpawn& c) {
    c.enemyType = enemy;
    c.totalCount = 3;
    c.rate = 0.2f;
  });
  // Three pursuers at 0.2 s apiece need well under a second, so these two seconds would also show
  // a fourth.
  Frames(100);
  EXPECT_EQ(copies(), 3);
  EXPECT_EQ(world.Find("TestSpawner"), nullptr) << "the wave removed itself";
  for (CopAI* ai : world.FindObjectsOfType<CopAI>()) ai->gameObject().SetActive(false);
  Frames(2);
  // Passing true takes in inactive objects as well, so a count of zero means that the wrecks were
  // destroyed and not just hidden.
  EXPECT_EQ(world.FindObjectsOfType<CopAI>(true).size(), 0u) << "wrecked wave members go";
}

class TrafficTest : public EnemyFixture {
 protected:
  void SetUp() override {
    StartRun();
    Frames(10);
    PlaceCar({0, 0, 0});
    GameObject& t = world.CreateTemplate("Traffic");
    t.SetLayer(kPursuerLayer);
    auto& rb = t.AddComponent<Rigidbody>();
    // Kinematic, so contacts do not push it: where it goes is decided by TrafficCar alone.
    rb.isKinematic = true;
    auto& box = t.AddComponent<BoxCollider>();
    box.center = {0.f, 0.8f, 0.f};
    box.size = {1.8f, 1.4f, 4.f};
    t.AddComponent<TrafficCar>();
    traffic = &t;
  }
  // MakeEntry supplies the rotation that fits the direction. The goal of 160 is the full width of
  // a square reaching from -80 to 80; a test that wants a shorter trip calls SetGoal again.
  TrafficCar& Car(Vec3 at, TrafficDirection dir) {
    const PosRotDir lane = SpawnSquare::MakeEntry(at, dir);
    GameObject* go = world.Instantiate(*traffic, at, lane.rotation);
    auto* tc = go->GetComponent<TrafficCar>();
    tc->SetGoal(160, dir);
    return *tc;
  }
  GameObject* traffic = nullptr;
};

TEST_F(TrafficTest, ACarDrivesItsLaneStraightAtCruisingSpeed) {
  TrafficCar& c = Car({-80.f, 0.f, 40.f}, TrafficDirection::right);
  Frames(50);  // one second
  const Vec3 p = c.transform().position();
  EXPECT_NEAR(p.z, 40.f, 1e-3f) << "it keeps its lane";
  EXPECT_NEAR(p.x, -80.f + c.origSpeed, 4.f);
}

TEST_F(TrafficTest, ItStopsForAPursuerInTheWayAndGoesOnAfterwards) {
  GameObject& cop = Spawn(PursuerTemplate({}, "Parked"), {0.f, 0.f, 40.f}, 90.f);
  cop.GetComponent<CopAI>()->SetEnabled(false);
  TrafficCar& c = Car({-25.f, 0.f, 40.f}, TrafficDirection::right);
  Frames(100);
  // The parked pursuer is turned by 90 degrees, so its 3.8 length lies along the lane and its rear
  // is at about x = -1.9. A car centred at -6 has its front at -4, which leaves a gap of about 2
  // units.
  EXPECT_LT(c.transform().position().x, -6.f) << "it braked before the pursuer";
  EXPECT_LT(c.speed, 5.f);
  cop.SetActive(false);
  Frames(100);
  EXPECT_GT(c.transform().position().x, 0.f) << "the way clear, it drove on";
}

TEST_F(TrafficTest, AnUnseenCarLeavesWhenItsTripIsOver) {
  TrafficCar& c = Car({-300.f, 0.f, 300.f}, TrafficDirection::right);
  c.SetGoal(30, TrafficDirection::right);  // a one-second trip
  // Once the object is destroyed, `c` dangles, while the ref turns null; after the trip just the
  // ref may be used.
  const ObjectRef go = &c.gameObject();
  // 0.8 s in, the one-second trip is still running; the 20 frames after that bring it to 1.2 s.
  Frames(40);
  EXPECT_TRUE(go.get());
  Frames(20);
  EXPECT_FALSE(go.get()) << "gone out of sight once the trip was over";
}

TEST_F(TrafficTest, NoCrashBeforeItHasBeenSeen) {
  TrafficCar& c = Car({-300.f, 0.f, 300.f}, TrafficDirection::right);
  GameObject& cop = Spawn(PursuerTemplate({}, "Parked"), {-290.f, 0.f, 300.f});
  cop.GetComponent<CopAI>()->SetEnabled(false);
  const ObjectRef go = &c.gameObject();
  Frames(5);
  EXPECT_TRUE(go.get()) << "it stops for the pursuer but is not wrecked unseen";
  c.hasBeenSeen = true;
  c.readyToAccelerate = 0.f;
  // One unit from the pursuer's centre, the boxes overlap: half the car's length is 2 and half the
  // pursuer's width 0.9.
  c.transform().SetPosition({-291.f, 0.f, 300.f});
  Frames(2);
  EXPECT_FALSE(go.get()) << "seen once, a touch wrecks it";
}

}  // namespace
}  // namespace pursuit::testing
