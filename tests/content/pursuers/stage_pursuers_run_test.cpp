// Two minutes of the whole game headless on a stage, as the quick start and the
// built-in driver play it, with a car that cannot be wrecked: the stage's own
// spawners alone have to crowd the car with some thirty to forty pursuers at a time.
// Two stages run here (each takes some 20 s under the sanitizers, 35 s in a
// debug build); the others share the same arc of spawn rates, which the table
// tests check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "headless_game.h"

namespace pursuit {
namespace {

struct Crowd {
  int early = 0;      // most pursuers at a time in the first 30 s
  int peak = 0;       // most at a time over the whole run
  double late = 0.0;  // how many at a time on average in the second minute
  float path = 0.f;   // how far the car drove
  bool started = false, over = false;
};

Crowd RunStage(int stage, double seconds) {
  World world(1);
  Input& input = testing::AddHeadlessServices(world);
  EXPECT_TRUE(testing::LoadQuickStart(world, stage));

  Autopilot pilot;
  Crowd out;
  double runStart = -1.0;
  Vec3 last{0.f};
  long lateFrames = 0;
  for (long i = 0; runStart < 0.0 || world.time().time() - runStart < seconds; ++i) {
    if (i > std::lround((seconds + 5.0) / testing::kGameFrame)) break;  // the run never started
    testing::KeepPlayerCarWhole();
    testing::PlayFrame(world, input, &pilot);
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->run().gameStarted) continue;
    out.over = out.over || gm->run().gameOver;
    if (runStart < 0.0) {
      runStart = world.time().time();
      out.started = true;
      last = gm->playerPos();
    }
    const int active = static_cast<int>(gm->activeEnemies.size());
    out.peak = std::max(out.peak, active);
    const double runTime = world.time().time() - runStart;
    if (runTime < 30.0) out.early = std::max(out.early, active);
    if (runTime >= 60.0) {
      out.late += active;
      ++lateFrames;
    }
    out.path += glm::length(gm->playerPos() - last);
    last = gm->playerPos();
  }
  if (lateFrames > 0) out.late /= static_cast<double>(lateFrames);
  return out;
}

class StageCrowd : public ::testing::TestWithParam<int> {};

TEST_P(StageCrowd, TwoMinutesBringACrowdOfPursuersThatStays) {
  const Crowd c = RunStage(GetParam(), 120.0);
  ASSERT_TRUE(c.started);
  EXPECT_FALSE(c.over) << "the car was kept alive";
  // A car stuck against a wall meets every pursuer head on, which says nothing
  // about the spawners.
  ASSERT_GT(c.path, 300.f) << "the driver got stuck";
  // Crowds of 34 to 41 at the peak and 19 to 26 on average in the second
  // minute, depending on the seed and the build's floating point.
  EXPECT_GE(c.peak, 30);
  EXPECT_GE(c.late, 15.0) << "the crowd stays";
  EXPECT_LT(c.early, c.peak / 2) << "it starts light and gets crowded";
}

// The city's patrol-car mix and the future's hover police.
INSTANTIATE_TEST_SUITE_P(Stages, StageCrowd, ::testing::Values(0, 6));

}  // namespace
}  // namespace pursuit
