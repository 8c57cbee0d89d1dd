// The same seed and the same input give the same game: on every stage, two
// sessions in one process (each its own world) with the driver, its random
// swerves, the warp drive carried into the first run and the next powerups
// after it, the stage's set pieces and its spawners, must end on the same
// summary line, checksum included. The second world also shows what the first
// left behind in the process (a cache or a static that changes play).
#include <gtest/gtest.h>

#include "progress/zq_data.h"
#include "support/soak_session.h"

namespace pursuit {
namespace {

class DeterminismTest : public ::testing::TestWithParam<int> {};

testing::SoakReport Play(int stage) {
  testing::SoakOptions o;
  o.stage = stage;
  o.seed = 1000 + static_cast<uint64_t>(stage);
  o.noiseSeed = 5;
  o.seconds = 32.0;
  o.portalsFrom = 3;     // portals open early in every run
  o.takePortals = true;  // and one takes the car in, whatever the driver does
  o.wholeFor = 8.0;      // the run lasts until then
  o.longestRun = 10.0;   // and then ends, and the next one starts
  o.firstPowerup = 17;   // the warp drive carried
  o.warmup = 1e9;
  return testing::RunSoak(o);
}

TEST_P(DeterminismTest, TheSameSeedAndInputGiveTheSameSummaryLine) {
  const testing::SoakReport first = Play(GetParam());
  const testing::SoakReport second = Play(GetParam());
  ASSERT_NE(first.summary.find("checksum="), std::string::npos) << first.summary;
  EXPECT_EQ(first.summary, second.summary);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.warpZoneEntries, second.warpZoneEntries);
  EXPECT_EQ(first.fired, second.fired);
  EXPECT_GE(first.runsEnded, 1) << "a run ended and the next one started";
  EXPECT_GT(first.fired, 0) << "the carried powerup was fired";
  EXPECT_GT(first.warpZoneEntries, 0) << "a warp zone was played";
}

INSTANTIATE_TEST_SUITE_P(Stages, DeterminismTest, ::testing::Range(0, ZQData::kStageCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "stage" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace pursuit
