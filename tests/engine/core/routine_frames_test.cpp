// Routines started in the middle of a run reuse the frames of routines that
// ended, and a frame is never handed out for a routine bigger than it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "allocation_counter.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {

// Starts what a busy stage starts every frame: a one-frame flash, and now and
// then a timed state that holds some locals across its wait.
class Flasher : public Cloneable<Flasher> {
 public:
  int flashes = 0, states = 0;
  void Update() override {
    StartRoutine(Flash());
    if (++frame_ % 7 == 0) StartRoutine(TimedState(0.05f));
  }

 private:
  Routine Flash() {
    co_await NextFrame{};
    ++flashes;
  }
  Routine TimedState(float seconds) {
    std::array<float, 40> samples{};
    samples[3] = seconds;
    co_await WaitSeconds{seconds};
    states += samples[3] > 0.f ? 1 : 0;
  }
  int frame_ = 0;
};

TEST(RoutineFramesTest, RoutinesStartedEveryFrameAllocateNothingOnceWarm) {
  World world;
  Flasher& flasher = world.CreateObject("tile").AddComponent<Flasher>();
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);  // the lists and frames find their size
  const int flashesBefore = flasher.flashes, statesBefore = flasher.states;
  testing::StartCountingAllocations();
  for (int i = 0; i < 240; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(testing::StopCountingAllocations(), 0u);
  EXPECT_EQ(flasher.flashes - flashesBefore, 240);
  EXPECT_GT(flasher.states - statesBefore, 30);
}

TEST(RoutineFramesTest, AFreedFrameGoesOnlyToRoutinesThatFitIt) {
  struct Case {
    const char* name;
    std::size_t freed, asked;
    bool reused;
  };
  const Case cases[] = {
      {"same size", 100, 100, true},
      {"smaller, same class", 128, 65, true},
      {"one byte past the class", 64, 65, false},
      {"largest pooled size", 2048, 2048, true},
      {"too big to pool", 4000, 4000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    void* first = detail::AllocateRoutineFrame(c.freed);
    std::memset(first, 0xab, c.freed);
    detail::FreeRoutineFrame(first, c.freed);
    void* second = detail::AllocateRoutineFrame(c.asked);
    std::memset(second, 0xcd, c.asked);  // the whole frame is writable
    if (c.reused) {
      EXPECT_EQ(second, first);
    } else if (c.asked <= 2048) {
      EXPECT_NE(second, first);
    }
    detail::FreeRoutineFrame(second, c.asked);
  }
}

TEST(RoutineFramesTest, KeptFramesServeTheFirstRoutinesOfEachSizeWithoutTheHeap) {
  KeepRoutineFrames(3, 1024);
  for (std::size_t size : {40u, 300u, 1024u}) {
    SCOPED_TRACE(size);
    void* frames[3] = {};
    testing::StartCountingAllocations();
    for (void*& f : frames) f = detail::AllocateRoutineFrame(size);
    EXPECT_EQ(testing::StopCountingAllocations(), 0u);
    for (void* f : frames) {
      std::memset(f, 0xab, size);
      detail::FreeRoutineFrame(f, size);
    }
  }
}

}  // namespace
}  // namespace pursuit
