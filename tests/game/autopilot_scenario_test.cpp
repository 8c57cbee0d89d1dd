// The whole game headless, as `pursuit --headless --stage 0 --car 0 --autopilot`
// runs it: the quick-start scene, the real game scene and the built-in driver.
// Two runs from the same seed end on the same world.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/checksum.h"
#include "game/run_summary.h"
#include "headless_game.h"

namespace pursuit {
namespace {

struct RunResult {
  uint64_t checksum = 0;
  std::string summary;
  float distance = 0.f;  // the farthest a run got: a game over starts the next from 0
  bool started = false;
  float lowest = 0.f;  // the car's lowest height over the run
};

RunResult RunQuickStart(int stage, int car, double seconds) {
  World world(1);
  Input& input = testing::AddHeadlessServices(world);
  EXPECT_TRUE(testing::LoadQuickStart(world, stage, car));

  Autopilot pilot;
  RunResult out;
  const long frames = std::lround(seconds / testing::kGameFrame);
  for (long i = 0; i < frames; ++i) {
    testing::PlayFrame(world, input, &pilot);
    if (const GameManager* gm = GameManager::Instance(); gm && gm->run().gameStarted) {
      out.started = true;
      out.distance = std::max(out.distance, gm->run().playerDist);
      if (const GameObject* carObject = gm->player.get()) {
        out.lowest = std::min(out.lowest, carObject->transform.position().y);
      }
    }
  }
  out.checksum = WorldChecksum(world);
  out.summary = game::RunSummaryFields(world);
  return out;
}

TEST(AutopilotScenarioTest, TheSameSeedDrivesTheSameRunTwice) {
  const RunResult a = RunQuickStart(0, 0, 20.0);
  const RunResult b = RunQuickStart(0, 0, 20.0);
  EXPECT_TRUE(a.started) << "the quick start goes straight into a run";
  EXPECT_NE(a.summary.find("phase=game"), std::string::npos) << a.summary;
  EXPECT_GT(a.distance, 30.f) << "the autopilot drove away from the start";
  EXPECT_GT(a.lowest, -1.f) << "and stayed on the ground";
  EXPECT_EQ(a.checksum, b.checksum);
  EXPECT_EQ(a.summary, b.summary);
}

}  // namespace
}  // namespace pursuit
