// The spawner's schedule: start delay, interval, pausing, the Zarvocalypse-only
// spawners, and copies placed on the ring around the player in pattern order.
#include "enemies/spawn_rate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_fixture.h"
#include "support/run_state_access.h"
#include "vehicles/my_collision.h"
#include "world/spawn_on_disable.h"

namespace pursuit::testing {
namespace {

// Runs spawners against the game clock and counts the pursuers they produce. SetUp brings the run
// up to speed and makes one template; each test then configures its own spawner and steps frames
// of 0.02 s, so 50 frames are a second. Timing tests compare counts before and after a stretch of
// frames, while the pattern tests ask the spawner for placements directly and need no copies at
// all.
class SpawnRateTest : public EnemyFixture {
 protected:
  void SetUp() override {
    StartRun();
    Frames(60);
    PlaceCar({0, 0, 0});
    enemy = &PursuerTemplate({}, "Copy");
  }
  // The object is inactive while the component is added and set up, so the spawner first becomes
  // active with its final settings. The template is assigned before the callback runs, which lets
  // a test replace it.
  SpawnRate& Spawner(const std::function<void(SpawnRate&)>& setup) {
    GameObject& go = world.CreateObject("TestSpawner");
    go.SetActive(false);
    auto& s = go.AddComponent<SpawnRate>();
    s.enemyType = enemy;
    if (setup) setup(s);
    go.SetActive(true);
    return s;
  }
  // The template is not in this count: tests expect 0 while it already exists.
  int copies() { return static_cast<int>(world.FindObjectsOfType<CopAI>().size()); }
  GameObject* enemy = nullptr;
};

TEST_F(SpawnRateTest, NothingBeforeTheStartDelayThenAtOnce) {
  Spawner([](SpawnRate& s) {
    s.startAt = 2;
    s.rate = 0.5f;
  });
  const float began = Now();
  // Ends about one step short of the 2 s delay; the three frames after it cross the delay, and 25
  // more make one interval of 0.5 s.
  while (Now() < began + 1.98f) {
    Frame();
    ASSERT_EQ(copies(), 0) << Now() - began;
  }
  Frames(3);
  EXPECT_EQ(copies(), 1);  // the first frame after the delay
  Frames(25);              // then one per interval
  EXPECT_EQ(copies(), 2);
}

TEST_F(SpawnRateTest, PausedAndResumedWithinASecondWaitsASecond) {
  SpawnRate& s = Spawner([](SpawnRate& sp) {
    sp.startAt = 0;
    sp.rate = 0.1f;
  });
  // Ten pursuers a second would soon wreck the car and end the run.
  car()->GetComponent<MyCollision>()->hitpoints = 1000;
  Frames(100);
  const int before = copies();
  EXPECT_GT(before, 3);
  s.Pause(true);
  // 0.2 s is two intervals, so a pause that did not hold would show as new copies.
  Frames(10);
  EXPECT_EQ(copies(), before);
  s.Pause(false);
  const float resumed = Now();
  // At one copy per 0.1 s, resuming without the wait would add about nine in this time.
  while (Now() < resumed + 0.98f) {
    Frame();
    ASSERT_EQ(copies(), before);
  }
  Frames(5);
  EXPECT_GT(copies(), before);
}

TEST_F(SpawnRateTest, ZarvocalypseSpawnersWaitForTheModeOnly) {
  Spawner([](SpawnRate& s) {
    s.triggerAtZarvocalypse = true;
    s.startAt = 75;
    s.rate = 0.1f;
  });
  Frames(100);
  EXPECT_EQ(copies(), 0);
  EditRun(*gm()).zarvocalypseMode = true;
  // A start time of 75 does not hold the spawner back once the mode is on. Three frames are 0.06
  // s, less than the interval, so exactly one copy is due.
  Frames(3);
  EXPECT_EQ(copies(), 1);
  EditRun(*gm()).zarvocalypseMode = false;
  Frames(30);
  EXPECT_EQ(copies(), 1);
}

TEST_F(SpawnRateTest, ScheduleSlidesWhileTheGameIsHalted) {
  Spawner([](SpawnRate& s) {
    s.startAt = 0;
    s.rate = 0.5f;
  });
  EditRun(*gm()).inWarpZone = true;
  // Two seconds are four missed intervals. After resuming, 0.4 s yields nothing and 0.6 s yields
  // one copy.
  Frames(100);
  EXPECT_EQ(copies(), 0);
  EditRun(*gm()).inWarpZone = false;
  Frames(20);
  EXPECT_EQ(copies(), 0);  // no burst on resuming: the interval starts again
  Frames(10);
  EXPECT_EQ(copies(), 1);
}

TEST_F(SpawnRateTest, RandomizedIntervalsComeFromTheSteps) {
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    SpawnRate& s = Spawner([](SpawnRate& sp) { sp.randomizeRate = true; });
    Frame();
    // What is left after taking off the base interval is the random step: a rate of 30.73 gives 30
    // and counts under index 1.
    const float added = s.rate - 0.73f;
    const int k = std::abs(added - 10.f) < 1e-3f ? 0 : (std::abs(added - 30.f) < 1e-3f ? 1 : 2);
    // Index 2 collects whatever matched neither 10 nor 30, so it still has to be checked against
    // 45.
    if (k == 2) {
      ASSERT_NEAR(added, 45.f, 1e-3f);
    }
    ++counts[k];
    world.Destroy(&s.gameObject());
  }
  // With 300 draws the standard deviation of these shares is 0.023 to 0.029, so the limits allow a
  // little over three of them. Fewer draws would need wider limits.
  EXPECT_NEAR(counts[0] / 300.f, 0.2f, 0.08f);
  EXPECT_NEAR(counts[1] / 300.f, 0.3f, 0.09f);
  EXPECT_NEAR(counts[2] / 300.f, 0.5f, 0.09f);
}

TEST_F(SpawnRateTest, CircleGoesRoundTheCompassInFifteenDegreeSteps) {
  SpawnRate& s = Spawner([](SpawnRate& sp) {
    sp.spawnPattern = SpawnPattern::circle;
    sp.radius = 80;
  });
  for (int k = 1; k <= 25; ++k) {
    const PosRot at = s.NextPlacement({0, 0, 0}, kVecZero);
    // The first placement is already one step on, at 15 degrees. The 24th returns to 0 and the
    // 25th shows that the round repeats.
    const float expected = static_cast<float>((k % 24) * 15);
    const float compass = glm::degrees(std::atan2(at.position.x, at.position.z));
    // The arctangent runs from -180 to 180, so the 23rd placement reads -15 where 345 is expected;
    // the angle difference treats them as equal.
    EXPECT_NEAR(DeltaAngle(compass, expected), 0.f, 1e-2f) << k;
    EXPECT_NEAR(glm::length(at.position), 80.f, 1e-3f);
  }
}

TEST_F(SpawnRateTest, ShuffledPatternsVisitEveryPointOnce) {
  for (SpawnPattern pattern : {SpawnPattern::randomCircle, SpawnPattern::randomSquare}) {
    SpawnRate& s = Spawner([pattern](SpawnRate& sp) { sp.spawnPattern = pattern; });
    Frame();  // its start prepares and shuffles the points
    // All 16 square points; the circle skips its first angle until it reshuffles.
    const size_t n = pattern == SpawnPattern::randomSquare ? 16u : 23u;
    std::vector<Vec3> seen;
    // Draws no more than one round, since points may come again after a reshuffle.
    for (size_t k = 0; k < n; ++k) {
      const Vec3 p = s.NextPlacement({0, 0, 0}, kVecZero).position;
      for (const Vec3& q : seen) EXPECT_GT(glm::distance(p, q), 1.f);
      seen.push_back(p);
    }
  }
}

TEST_F(SpawnRateTest, CopiesAppearAroundThePlayerAndChaseIt) {
  Spawner([](SpawnRate& s) {
    s.startAt = 0;
    s.rate = 0.2f;
    s.spawnPattern = SpawnPattern::shuffledCircle;
  });
  Frames(100);
  const auto ais = world.FindObjectsOfType<CopAI>();
  ASSERT_GE(ais.size(), 3u);
  for (CopAI* ai : ais) EXPECT_EQ(ai->target.get(), car());
  EXPECT_EQ(gm()->activeEnemies.size(), ais.size());
}

TEST_F(SpawnRateTest, AWreckedCopyGoesForGoodAndTheTemplateStays) {
  Spawner([](SpawnRate& s) {
    s.startAt = 0;
    s.rate = 0.2f;
  });
  Frames(100);
  auto ais = world.FindObjectsOfType<CopAI>();
  ASSERT_FALSE(ais.empty());
  // A reference that can be asked whether its object still exists; a plain pointer would dangle
  // after the frame below.
  ObjectRef wrecked(&ais.front()->gameObject());
  wrecked->SetActive(false);  // as every wreck ends
  Frame();
  EXPECT_EQ(wrecked.get(), nullptr);
  EXPECT_TRUE(world.Resolve(enemy->id()));
  EXPECT_EQ(enemy->GetComponent<RemoveOnDisable>(), nullptr);
  // The spawner carries on copying the template.
  const int before = copies();
  Frames(100);
  EXPECT_GT(copies(), before);
}

}  // namespace
}  // namespace pursuit::testing
