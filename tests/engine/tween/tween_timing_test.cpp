// Tweens over time: progress, delay, the three loop types, and the three clocks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween_fixture.h"

namespace pursuit::testing {
namespace {

using TweenTiming = TweenWorld;

// Samples the first seven of eight frames with a tolerance, then demands exact equality on the
// last. Over the second x goes from 1 to 5 and z from 3 to -1, so rising and falling components
// are both covered.
TEST_F(TweenTiming, LinearMoveFollowsTimeAndEndsExactlyOnTarget) {
  GameObject& go = world.CreateObject("mover");
  go.transform.SetLocalPosition({1.f, 2.f, 3.f});
  TweenHandle h = Tweens::LocalMove(go.transform, {5.f, 2.f, -1.f}, 1.f);
  for (int i = 1; i <= 7; ++i) {
    Run(0.125);
    const float t = i * 0.125f;
    EXPECT_NEAR(go.transform.localPosition().x, 1.f + 4.f * t, 1e-5f) << "at " << t;
    EXPECT_NEAR(go.transform.localPosition().z, 3.f - 4.f * t, 1e-5f) << "at " << t;
    EXPECT_TRUE(h.IsPlaying());
  }
  Run(0.125);
  EXPECT_EQ(go.transform.localPosition(), Vec3(5.f, 2.f, -1.f));
  EXPECT_FALSE(h.IsActive()) << "autoKill discards a finished tween";
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// OutQuad gives 0.75 at half time, so a 0 to 10 tween stands at 7.5 instead of 5.
TEST_F(TweenTiming, EaseShapesTheProgress) {
  Holder& h = MakeHolder();
  ValueTween(h, 10.f, 1.f).SetEase(Ease::OutQuad);
  Run(0.5);
  EXPECT_NEAR(h.value, 7.5f, 1e-5f);
}

// The start value is read when the delay ends, not when the tween is made. Of the 0.75 s run so
// far 0.5 s was delay, leaving 0.25 s of movement from 4 towards 8, which gives 5. Elapsed leaves
// the delay out.
TEST_F(TweenTiming, DelayHoldsTheStartAndTakesTheValueWhenItEnds) {
  Holder& h = MakeHolder();
  int completions = 0;
  TweenHandle t = ValueTween(h, 8.f, 1.f).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Run(0.25);
  EXPECT_EQ(h.value, 0.f);
  h.value = 4.f;  // moved by something else during the delay: the tween starts from here
  Run(0.5);
  EXPECT_NEAR(h.value, 4.f + 4.f * 0.25f, 1e-5f);
  EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-6f);
  Run(0.75);
  EXPECT_EQ(h.value, 8.f);
  EXPECT_EQ(completions, 1);
}

// Sample times must ascend and be multiples of 0.125 s, since the test runs whole frames from one
// sample to the next.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  // (time, value) samples of a 0 -> 1 tween lasting 1 s.
  std::vector<std::pair<double, float>> samples;
  double completesAt;  // < 0: never
};

// Fractions of a loop show which way it runs. In the endless yoyo, 11.25 s falls in an odd,
// returning loop and reads 0.75, while 20.25 s falls in an even, forward one and reads 0.25.
// Incremental loops add 1 each, so 12.25 s reads 12.25.
const LoopCase kLoopCases[] = {
    {"restart x3",
     LoopType::Restart,
     3,
     {{0.25, 0.25f}, {1.25, 0.25f}, {2.5, 0.5f}, {2.875, 0.875f}, {3.0, 1.f}, {4.0, 1.f}},
     3.0},
    {"yoyo x2",
     LoopType::Yoyo,
     2,
     {{0.25, 0.25f}, {1.0, 1.f}, {1.25, 0.75f}, {1.75, 0.25f}, {2.0, 0.f}},
     2.0},
    {"yoyo x3", LoopType::Yoyo, 3, {{1.5, 0.5f}, {2.25, 0.25f}, {3.0, 1.f}}, 3.0},
    {"incremental x3",
     LoopType::Incremental,
     3,
     {{0.5, 0.5f}, {1.5, 1.5f}, {2.75, 2.75f}, {3.0, 3.f}, {3.5, 3.f}},
     3.0},
    {"restart endless", LoopType::Restart, -1, {{0.5, 0.5f}, {10.25, 0.25f}, {20.75, 0.75f}}, -1},
    {"yoyo endless", LoopType::Yoyo, -1, {{0.5, 0.5f}, {11.25, 0.75f}, {20.25, 0.25f}}, -1},
    {"incremental endless", LoopType::Incremental, -1, {{5.5, 5.5f}, {12.25, 12.25f}}, -1},
};

TEST_F(TweenTiming, LoopsSampledOverTime) {
  for (const LoopCase& c : kLoopCases) {
    SCOPED_TRACE(c.name);
    Holder& h = MakeHolder(c.name);
    int completions = 0;
    TweenHandle t =
        ValueTween(h, 1.f, 1.f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    double now = 0.0;
    for (const auto& [at, expected] : c.samples) {
      Run(at - now);
      now = at;
      EXPECT_NEAR(h.value, expected, 1e-4f) << "at " << at;
      // At the exact completion time the tween already counts as done: its callback has fired once
      // and autoKill has removed it.
      const bool done = c.completesAt >= 0 && at >= c.completesAt;
      EXPECT_EQ(completions, done ? 1 : 0) << "at " << at;
      EXPECT_EQ(t.IsActive(), !done) << "at " << at;
    }
    // Ends the endless cases, which would otherwise keep running through the cases that follow.
    t.Kill();
  }
}

// Drives the system directly so that one step spans several loops. After 2.25 s the third loop is
// a quarter of the way forward, 0.25 * 2 = 0.5. At 3.25 s the fourth is a quarter of the way back,
// 0.75 * 2 = 1.5.
TEST_F(TweenTiming, AFrameLongerThanALoopLandsInTheRightLoop) {
  Holder& h = MakeHolder();
  ValueTween(h, 2.f, 1.f).SetLoops(4, LoopType::Yoyo);
  tweens.Advance(TweenUpdate::Frame, 2.25f);  // straight into the third loop
  EXPECT_NEAR(h.value, 0.5f, 1e-5f);
  tweens.Advance(TweenUpdate::Frame, 1.0f);  // the fourth, coming back
  EXPECT_NEAR(h.value, 1.5f, 1e-5f);
}

// 1.375 s in loops of 0.5 s is two whole loops plus 0.375 s. The percentage covers only the
// current loop, 0.375 / 0.5 = 0.75, while Elapsed counts the time of all loops.
TEST_F(TweenTiming, EndlessTweensReportTheLoopTheyAreIn) {
  Holder& h = MakeHolder();
  TweenHandle t = ValueTween(h, 1.f, 0.5f).SetLoops(-1);
  Run(1.375);
  EXPECT_EQ(t.CompletedLoops(), 2);
  EXPECT_NEAR(t.ElapsedPercentage(), 0.75f, 1e-5f);
  EXPECT_NEAR(t.Elapsed(), 1.375f, 1e-5f);
}

// A zero duration must still write the end value and complete once, in the first frame. The active
// count also proves that the negative one ended there.
TEST_F(TweenTiming, ZeroDurationCompletesOnItsFirstUpdate) {
  Holder& h = MakeHolder();
  int completions = 0;
  ValueTween(h, 3.f, 0.f).OnComplete([&] { ++completions; });
  ValueTween(MakeHolder("negative"), 3.f, -2.f);  // bad input reads as zero
  Run(0.125);
  EXPECT_EQ(h.value, 3.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

struct ClockCase {
  float timeScale;
  TweenUpdate update;
  double expectedElapsed;  // after 1 s of real frames
};

// Every update kind is run at scales 1, 0.5 and 0. The tween climbs 10 in 10 s, one unit per
// second, so the holder's value should equal the elapsed seconds and both are checked against the
// same number.
TEST_F(TweenTiming, EachUpdateKindRunsOnItsClock) {
  const ClockCase cases[] = {
      {1.f, TweenUpdate::Frame, 1.0},    {0.5f, TweenUpdate::Frame, 0.5},
      {0.f, TweenUpdate::Frame, 0.0},    {1.f, TweenUpdate::Physics, 1.0},
      {0.5f, TweenUpdate::Physics, 0.5}, {0.f, TweenUpdate::Physics, 0.0},
      {1.f, TweenUpdate::RealTime, 1.0}, {0.5f, TweenUpdate::RealTime, 1.0},
      {0.f, TweenUpdate::RealTime, 1.0},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "scale " << c.timeScale << " update " << static_cast<int>(c.update));
    world.time().SetTimeScale(c.timeScale);
    Holder& h = MakeHolder();
    TweenHandle t = ValueTween(h, 10.f, 10.f).SetUpdate(c.update);
    Run(1.0);
    // Physics steps are whole 0.02 s steps: allow one step of rounding.
    EXPECT_NEAR(t.Elapsed(), c.expectedElapsed, 0.021);
    EXPECT_NEAR(h.value, c.expectedElapsed, 0.021);
    t.Kill();
  }
}

// Frame time gathers until a whole 0.02 s step is due. Two frames of 0.01 s make one step and a
// value of 0.02; 0.05 s more makes two steps, reaching 0.06 with 0.01 s left over.
TEST_F(TweenTiming, PhysicsTweensMoveOnlyInPhysicsSteps) {
  Holder& h = MakeHolder();
  ValueTween(h, 1.f, 1.f).SetUpdate(TweenUpdate::Physics);
  world.Frame(0.01);  // half a step: no step is due yet
  EXPECT_EQ(h.value, 0.f);
  world.Frame(0.01);
  EXPECT_NEAR(h.value, 0.02f, 1e-6f);
  world.Frame(0.05);  // two more steps, half a step carried over
  EXPECT_NEAR(h.value, 0.06f, 1e-6f);
}

// The menu tween counts all 0.75 s of real time. The game tween stands at 0.25 while the scale is
// zero, then resumes from there without catching up and reaches 0.5.
TEST_F(TweenTiming, RealTimeTweenKeepsMovingWhilePausedAndFrameTweenWaits) {
  Holder& menu = MakeHolder("menu");
  Holder& game = MakeHolder("game");
  ValueTween(menu, 1.f, 1.f).SetUpdate(TweenUpdate::RealTime);
  TweenHandle g = ValueTween(game, 1.f, 1.f);
  Run(0.25);
  world.time().SetTimeScale(0.f);
  Run(0.5);
  EXPECT_NEAR(menu.value, 0.75f, 1e-5f);
  EXPECT_NEAR(game.value, 0.25f, 1e-5f);
  EXPECT_TRUE(g.IsPlaying()) << "a stopped clock does not pause the tween, it only holds it";
  world.time().SetTimeScale(1.f);
  Run(0.25);
  EXPECT_NEAR(game.value, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace pursuit::testing
