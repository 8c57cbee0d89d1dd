// The soak in short (bench_soak plays the hour): on every stage the whole
// program's world, the driver with random swerves, a powerup carried into each
// run and runs cut short so that many end and restart. Every run must start
// with the objects the first one started with, no pool may change, nothing may
// be written to the platform log; under the sanitizers the same session also
// shows what a restart leaks or touches after freeing.
#include <gtest/gtest.h>

#include "progress/zq_data.h"
#include "support/soak_session.h"

namespace pursuit {
namespace {

class SoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakTest, EveryRunStartsAsTheFirstDidAndNoPoolGrows) {
  testing::SoakOptions o;
  o.stage = GetParam();
  o.seed = 7;
  o.noiseSeed = 70 + static_cast<uint64_t>(GetParam());
  o.seconds = 40.0;
  o.longestRun = 8.0;
  o.firstPowerup = 17;
  o.warmup = 1e9;  // resident memory is judged by the hour-long soak only
  const testing::SoakReport r = testing::RunSoak(o);
  SCOPED_TRACE(r.summary);
  for (const std::string& miss : r.Misses()) ADD_FAILURE() << miss;
  EXPECT_GE(r.runsEnded, 3) << "runs end and restart";
  EXPECT_GE(r.runs.size(), static_cast<size_t>(r.runsEnded));
  EXPECT_GT(r.fired, 0) << "powerups were fired";
  EXPECT_GT(r.swerves, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, SoakTest, ::testing::Range(0, ZQData::kStageCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "stage" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace pursuit
