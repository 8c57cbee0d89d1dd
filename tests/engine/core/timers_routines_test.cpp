// Delayed calls and routines on game time, scaled time and real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {

// Supplies one routine for each kind of wait. They all report into fired, so a test reads both
// which waits ended and in what order.
class Host : public Cloneable<Host> {
 public:
  std::vector<std::string> fired;
  Routine WaitGame(float s) {
    co_await WaitSeconds{s};
    fired.push_back("game");
  }
  Routine WaitReal(float s) {
    co_await WaitRealSeconds{s};
    fired.push_back("real");
  }
  Routine Steps() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFixedStep{};
      fired.push_back("step" + std::to_string(i));
    }
  }
  Routine Frames() {
    fired.push_back("f0");
    co_await NextFrame{};
    fired.push_back("f1");
  }
  bool go = false;
  Routine Until() {
    // The condition reads go through this, so the routine sees a change made by the test after it
    // was started.
    co_await WaitUntil{[this] { return go; }};
    fired.push_back("until");
  }
  Routine DestroysItsOwner() {
    co_await NextFrame{};
    // The owner goes at the end of this frame while the routine is parked on the wait below, so
    // the routine must be dropped there and not resumed.
    world().Destroy(&gameObject());
    co_await NextFrame{};
    fired.push_back("never");
  }
};

struct Fixture {
  World world;
  // Owned by the world. It dangles once the host has been destroyed and a frame has run, so the
  // tests that destroy the host do not read it afterwards.
  Host* host;
  Fixture() { host = &world.CreateObject("host").AddComponent<Host>(); }
  // Runs frames of `dt` until `seconds` of frame time have passed.
  void Run(double seconds, double dt = 0.01) {
    // The small slack keeps rounding in the sum of dt from adding one frame too many.
    for (double t = 0; t < seconds - 1e-9; t += dt) world.Frame(dt);
  }
};

struct TimerCase {
  float timeScale;
  double frameSeconds;
  bool gameTimerFires;
  bool realTimerFires;
};

TEST(TimersTest, GameAndRealTimeByTimeScale) {
  // A 1 s game-time timer and a 1 s real-time timer, watched over frame time.
  const TimerCase cases[] = {
      {1.f, 1.05, true, true}, {0.5f, 1.05, false, true}, {0.5f, 2.05, true, true},
      {0.f, 5.0, false, true}, {1.f, 0.95, false, false},
  };
  // Frame time is multiplied by the scale for the game timer only. At scale 0.5, 1.05 s of frames
  // is 0.525 s of game time, too short for the 1 s timer; 2.05 s makes 1.025 s and it fires. The
  // real timer needs 1 s of frames at whatever scale, even 0.
  for (const TimerCase& c : cases) {
    Fixture f;
    f.world.time().SetTimeScale(c.timeScale);
    f.host->Invoke("Game", 1.f, [&] { f.host->fired.push_back("game"); });
    f.host->InvokeRealtime("Real", 1.f, [&] { f.host->fired.push_back("real"); });
    f.Run(c.frameSeconds);
    const auto& fired = f.host->fired;
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "game"), c.gameTimerFires ? 1 : 0)
        << "scale " << c.timeScale << " after " << c.frameSeconds;
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "real"), c.realTimerFires ? 1 : 0)
        << "scale " << c.timeScale << " after " << c.frameSeconds;
  }
}

TEST(TimersTest, RepeatCancelAndPending) {
  Fixture f;
  int ticks = 0;
  f.host->InvokeRepeating("Tick", 0.1f, 0.2f, [&] { ++ticks; });
  f.host->Invoke("Once", 0.5f, [&] { f.host->fired.push_back("once"); });
  EXPECT_TRUE(f.host->IsInvoking("Tick"));
  EXPECT_TRUE(f.host->IsInvoking());
  f.Run(1.0);  // fires at 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(f.host->IsInvoking("Once"));
  f.host->CancelInvoke("Tick");
  EXPECT_FALSE(f.host->IsInvoking("Tick"));
  f.Run(1.0);
  EXPECT_EQ(ticks, 5);

  f.host->Invoke("A", 0.1f, [&] { f.host->fired.push_back("A"); });
  f.host->Invoke("B", 0.1f, [&] { f.host->fired.push_back("B"); });
  // Without a name it cancels all of the component's timers, here A and B before either is due.
  f.host->CancelInvoke();
  EXPECT_FALSE(f.host->IsInvoking());
  f.Run(0.5);
  EXPECT_EQ(f.host->fired, (std::vector<std::string>{"once"}));
}

TEST(TimersTest, TimersFireInDueOrderAndMayScheduleMore) {
  Fixture f;
  std::vector<int> order;
  // Scheduled first but due last. The chained call is made at about 0.1 s and falls due at about
  // 0.2 s, which puts it between the other two.
  f.host->Invoke("late", 0.3f, [&] { order.push_back(3); });
  f.host->Invoke("early", 0.1f, [&] {
    order.push_back(1);
    f.host->Invoke("chained", 0.1f, [&] { order.push_back(2); });
  });
  f.Run(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(TimersTest, RepeatingTimersKeepTheirActionThroughWhatTheActionDoes) {
  Fixture f;
  // Captures too large for std::function's own storage: copying one allocates.
  int ticks = 0, selfCancelling = 0, adding = 0, added = 0;
  const double big[4] = {1, 2, 3, 4};
  f.host->InvokeRepeating("Tick", 0.05f, 0.1f, [&ticks, big] { ticks += big[0] > 0; });
  // Cancels itself from inside its own action on the second run. The entry goes while its action
  // is still executing, and the count must stay at 2.
  f.host->InvokeRepeating("Stop", 0.05f, 0.1f, [&, big] {
    if (++selfCancelling == 2 && big[1] > 0) f.host->CancelInvoke("Stop");
  });
  f.host->InvokeRepeating("Adds", 0.05f, 0.1f, [&, big] {
    ++adding;
    // Adding timers may move every entry while this one runs.
    for (int i = 0; i < 8; ++i) f.host->Invoke("Extra", 0.01f, [&] { ++added; });
  });
  f.Run(0.5);  // due at 0.05, 0.15, ... 0.45
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(selfCancelling, 2);
  EXPECT_FALSE(f.host->IsInvoking("Stop"));
  EXPECT_EQ(adding, 5);
  // Stopped before allocations are counted, since each run would go on adding timers.
  f.host->CancelInvoke("Adds");
  f.Run(0.2);
  EXPECT_EQ(added, 5 * 8);

  // With the lists at their size, firing costs no allocation.
  testing::StartCountingAllocations();
  f.Run(1.0);
  EXPECT_EQ(testing::StopCountingAllocations(), 0u);
  // 1.7 s have passed in all, and the due times 0.05, 0.15, ... 1.65 make seventeen.
  EXPECT_EQ(ticks, 17);
}

TEST(TimersTest, TimersEndWithTheirComponent) {
  Fixture f;
  int fired = 0;
  f.host->Invoke("Boom", 0.1f, [&] { ++fired; });
  // The host goes at the end of the first 0.01 s frame, long before the timer is due at 0.1 s. The
  // timer must leave the list with it, not merely stay silent.
  f.world.Destroy(&f.host->gameObject());
  f.Run(0.5);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(f.world.timers().size(), 0u);
}

TEST(RoutinesTest, WaitsOnGameRealFramesStepsAndConditions) {
  Fixture f;
  f.world.time().SetTimeScale(0.5f);
  f.host->StartRoutine(f.host->WaitGame(0.5f));
  f.host->StartRoutine(f.host->WaitReal(0.5f));
  // At scale 0.5 these 0.55 s are only 0.275 s of game time, so just the real wait is over. After
  // the next run game time stands at 0.525 s and the other wait ends too.
  f.Run(0.55);
  EXPECT_EQ(f.host->fired, (std::vector<std::string>{"real"}));
  f.Run(0.5);
  EXPECT_EQ(f.host->fired, (std::vector<std::string>{"real", "game"}));

  f.host->fired.clear();
  f.world.time().SetTimeScale(1.f);
  f.host->StartRoutine(f.host->Frames());
  EXPECT_EQ(f.host->fired, (std::vector<std::string>{"f0"})) << "runs at once to its first wait";
  // Even a frame of zero length resumes a routine that waits for the next frame.
  f.world.Frame(0.0);
  EXPECT_EQ(f.host->fired, (std::vector<std::string>{"f0", "f1"}));

  f.host->fired.clear();
  f.host->StartRoutine(f.host->Steps());
  f.world.Frame(0.01);  // no step yet
  EXPECT_TRUE(f.host->fired.empty());
  f.world.Frame(0.03);  // 0.04 s accumulated: two steps in this frame
  EXPECT_EQ(f.host->fired, (std::vector<std::string>{"step0", "step1"}));
  f.world.Frame(0.02);
  EXPECT_EQ(f.host->fired, (std::vector<std::string>{"step0", "step1", "step2"}));

  f.host->fired.clear();
  f.host->StartRoutine(f.host->Until());
  // go is still false, so ten frames pass without the routine getting past its wait.
  f.Run(0.1);
  EXPECT_TRUE(f.host->fired.empty());
  f.host->go = true;
  f.world.Frame(0.0);
  EXPECT_EQ(f.host->fired, (std::vector<std::string>{"until"}));
}

TEST(RoutinesTest, StopAndDeactivationEndRoutines) {
  Fixture f;
  const RoutineId id = f.host->StartRoutine(f.host->WaitGame(0.1f));
  EXPECT_TRUE(f.world.routines().Running(id));
  f.host->StopRoutine(id);
  EXPECT_FALSE(f.world.routines().Running(id));
  f.host->StartRoutine(f.host->WaitGame(0.1f));
  // Deactivating ends the routine for good instead of pausing it: after the object is active
  // again, 0.3 s go by and the 0.1 s wait still reports nothing.
  f.host->gameObject().SetActive(false);
  EXPECT_EQ(f.world.routines().size(), 0u);
  EXPECT_FALSE(f.host->StartRoutine(f.host->WaitGame(0.1f)).valid())
      << "an inactive object starts no routine";
  f.host->gameObject().SetActive(true);
  f.Run(0.3);
  EXPECT_TRUE(f.host->fired.empty());
}

TEST(RoutinesTest, ARoutineMayDestroyItsOwner) {
  Fixture f;
  f.host->StartRoutine(f.host->DestroysItsOwner());
  f.Run(0.1);
  // Only the world is asked here, because the host and its fired list are gone by now.
  EXPECT_EQ(f.world.objectCount(), 0u);
  EXPECT_EQ(f.world.routines().size(), 0u);
}

}  // namespace
}  // namespace pursuit
