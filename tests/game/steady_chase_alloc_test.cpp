// Half a minute of a chase makes (almost) no heap allocation once the run has
// settled. The whole game runs headless as the quick start plays it, renderer,
// interface and sound included, with the built-in driver roaming the roads and a
// car that cannot be wrecked. Frames that copy objects (a spawn, a wreck, a
// blast) allocate for the copies and are left out; every other frame must get
// by on what the lists already have, the frames in which the car picks up a
// powerup included (its guide and name written, the tutorial's slow motion
// started), so a list that grows with each frame, a timer that copies its call
// or a query that builds a fresh list shows here by the hundred.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "allocation_counter.h"
#include "headless_game.h"

namespace pursuit::testing {
namespace {

struct QuietFrames {
  long frames = 0;
  size_t allocations = 0;
  int pursuersMax = 0;
  int pickFrames = 0;  // quiet frames in which the car picked up a powerup
};

QuietFrames DriveAndCount(uint64_t seed, int stage, double warmUpSeconds, double countedSeconds) {
  World world(seed);
  Input& input = AddHeadlessServices(world);
  EXPECT_TRUE(LoadQuickStart(world, stage));
  Autopilot pilot;
  pilot.wander = true;

  QuietFrames out;
  double runStart = -1.0;
  const long frameLimit = std::lround((warmUpSeconds + countedSeconds + 10.0) / kGameFrame);
  for (long i = 0; i < frameLimit; ++i) {
    KeepPlayerCarWhole();
    const GameManager* gm = GameManager::Instance();
    const bool live = gm && gm->run().gameStarted && !gm->run().gameOver;
    if (live && runStart < 0.0) runStart = world.time().time();
    const double runTime = runStart < 0.0 ? 0.0 : world.time().time() - runStart;
    if (runTime >= warmUpSeconds + countedSeconds) break;
    const bool counted = live && runTime >= warmUpSeconds;

    // The driver stands in for the player's hands: only the game's frame counts.
    FeedInput(world, input, &pilot);
    const uint64_t madeBefore = world.objectsMade();
    const int picksBefore = gm ? gm->run().itemsPickedThisRound : 0;
    StartCountingAllocations();
    world.Frame(kGameFrame);
    const size_t allocations = StopCountingAllocations();
    const bool quiet = counted && world.objectsMade() == madeBefore;
    // With PURSUIT_ALLOC_TRACE=1 each frame's allocation stacks end with this line.
    if (std::getenv("PURSUIT_ALLOC_TRACE")) {
      const GameManager* now = GameManager::Instance();
      std::fprintf(stderr, "== frame %ld quiet %d allocs %zu picked %d\n", i, quiet ? 1 : 0,
                   allocations, now ? now->run().itemsPickedThisRound : 0);
    }
    if (!quiet) continue;
    ++out.frames;
    out.allocations += allocations;
    if (const GameManager* now = GameManager::Instance()) {
      out.pursuersMax = std::max(out.pursuersMax, static_cast<int>(now->activeEnemies.size()));
      if (now->run().itemsPickedThisRound != picksBefore) ++out.pickFrames;
    }
  }
  return out;
}

TEST(SteadyChaseAlloc, QuietFramesOfAChaseAllocateNothing) {
  // Two chases: whether a pickup falls in a frame that copies nothing (a spawn
  // or a blast in the same frame leaves it out) depends on how the chase goes.
  int pickFrames = 0;
  for (const uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    const QuietFrames q = DriveAndCount(seed, 0, 10.0, 30.0);
    ASSERT_GT(q.frames, 1000) << "the run did not last or most frames copied objects";
    EXPECT_GT(q.pursuersMax, 3) << "a chase, not an empty road";
    pickFrames += q.pickFrames;
    // A notice first written on the canvas of the other orientation, which is
    // never laid out and so has no room reserved, may take its room once.
    EXPECT_LE(q.allocations, 2u) << "over " << q.frames << " quiet frames";
  }
  EXPECT_GT(pickFrames, 0) << "no powerup was picked up in a counted frame";
}

}  // namespace
}  // namespace pursuit::testing
