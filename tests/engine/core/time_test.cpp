// The fixed-step accumulator: how many 0.02 s physics steps each frame gets.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"

namespace pursuit {
namespace {

struct StepCase {
  const char* name;
  float timeScale;
  std::vector<double> frames;
  std::vector<int> steps;
};

TEST(TimeTest, FixedStepsPerFrame) {
  // Steps come from scaled frame time plus what earlier frames left over. At 60 Hz, 0.0167 s gives
  // no step, 0.0333 gives one and leaves 0.0133, 0.03 leaves 0.01, and 0.0267 leaves 0.0067. Time
  // beyond the cap is dropped: the 0.02 s frame after the stall gets one step, not the backlog.
  const StepCase cases[] = {
      {"exact steps", 1.f, {0.02, 0.02, 0.04}, {1, 1, 2}},
      {"60 Hz frames carry the remainder", 1.f, {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0},
       {0, 1, 1, 1}},
      {"short frames accumulate", 1.f, {0.005, 0.005, 0.005, 0.005, 0.005}, {0, 0, 0, 1, 0}},
      {"half speed halves the steps", 0.5f, {0.02, 0.02, 0.02, 0.02}, {0, 1, 0, 1}},
      {"stopped time takes no step", 0.f, {0.02, 1.0, 0.02}, {0, 0, 0}},
      {"a long stall is capped", 1.f, {0.3, 0.02}, {Time::kMaxStepsPerFrame, 1}},
      {"a huge frame is clamped first", 1.f, {5.0}, {Time::kMaxStepsPerFrame}},
      {"negative and NaN frames count as zero", 1.f, {-1.0, 0.0 / 0.0, 0.02}, {0, 0, 1}},
  };
  for (const StepCase& c : cases) {
    Time t;
    t.SetTimeScale(c.timeScale);
    std::vector<int> got;
    for (double f : c.frames) got.push_back(t.BeginFrame(f));
    EXPECT_EQ(got, c.steps) << c.name;
  }
}

TEST(TimeTest, ClocksAndTheFixedStepView) {
  Time t;
  t.BeginFrame(0.05);
  EXPECT_DOUBLE_EQ(t.time(), 0.05);
  EXPECT_FLOAT_EQ(t.deltaTime(), 0.05f);
  // The first step ends at 0.02 s, so that is its time() although the frame has already reached
  // 0.05 s. EndFixedStep brings the frame's view back.
  t.BeginFixedStep();
  EXPECT_FLOAT_EQ(t.deltaTime(), 0.02f) << "inside a step, delta is the step";
  EXPECT_DOUBLE_EQ(t.time(), 0.02);
  t.EndFixedStep();
  t.SetTimeScale(0.f);
  t.BeginFrame(0.1);
  EXPECT_DOUBLE_EQ(t.time(), 0.05) << "game time stops at scale 0";
  EXPECT_NEAR(t.realTime(), 0.15, 1e-12) << "real time does not";
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
  t.ResetSceneTime();
  t.SetTimeScale(1.f);
  t.BeginFrame(0.1);
  EXPECT_NEAR(t.sceneTime(), 0.1, 1e-12);
  // A negative scale is held at 0, so game time cannot run backwards.
  t.SetTimeScale(-3.f);
  EXPECT_EQ(t.timeScale(), 0.f);
}

TEST(TimeTest, CappedFramesKeepGameTimeWithThePhysics) {
  Time t;
  // 0.3 s holds fifteen steps of 0.02 s. Game time advances only by the steps taken, so it does
  // not run ahead of the physics.
  const int steps = t.BeginFrame(0.3);
  EXPECT_EQ(steps, Time::kMaxStepsPerFrame);
  EXPECT_NEAR(t.time(), steps * Time::kFixedStep, 1e-9);
}

}  // namespace
}  // namespace pursuit
