// Pointer events within frames become touches with one phase per frame.
#include "engine/input/touch_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/input.h"

namespace pursuit {
namespace {

// The pointer id for the mouse, negative so that it cannot clash with the finger ids used here.
// The true passed to Down is what marks a pointer as the mouse.
constexpr int64_t kMouse = -1;

struct Seen {
  int id;
  TouchPhase phase;
  Vec2 position;
};

// Closes the tracker's frame and copies the first touchCount entries. Call it once per frame: each
// call moves phases on, so a second one would turn Began into Stationary.
std::vector<Seen> EndFrame(TouchTracker& tracker) {
  InputSnapshot s;
  tracker.EndFrame(s);
  std::vector<Seen> out;
  for (int i = 0; i < s.touchCount; ++i)
    out.push_back({s.touches[i].id, s.touches[i].phase, s.touches[i].position});
  return out;
}

void ExpectFrame(const std::vector<Seen>& got, const std::vector<Seen>& want) {
  // A size mismatch leaves this helper at once, so the loop cannot index past the shorter list.
  // The calling test goes on with its next frame.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].id, want[i].id) << "touch " << i;
    EXPECT_EQ(got[i].phase, want[i].phase) << "touch " << i;
    EXPECT_EQ(got[i].position, want[i].position) << "touch " << i;
  }
}

// The two lists run in parallel, and an empty function stands for a frame without events.
struct Sequence {
  const char* what;
  std::vector<std::function<void(TouchTracker&)>> frames;  // events of each frame
  std::vector<std::vector<Seen>> expected;                 // touches after each frame
};

TEST(TouchTrackerTest, PhaseSequences) {
  using P = TouchPhase;
  const std::vector<Sequence> cases = {
      {"finger lands, rests, drags, lifts",
       {[](TouchTracker& t) {
          // The pointer id 7 does not reach the game: the tracker hands out its own small ids, and
          // the first finger gets 1.
          t.Down(7, false, {10, 20});
        },
        [](TouchTracker&) {},
        [](TouchTracker& t) {
          t.Move(7, {15, 20});
        },
        [](TouchTracker& t) {
          t.Up(7, {15, 20});
        },
        [](TouchTracker&) {}},
       {{{1, P::Began, {10, 20}}},
        {{1, P::Stationary, {10, 20}}},
        {{1, P::Moved, {15, 20}}},
        {{1, P::Ended, {15, 20}}},
        {}}},
      {"landing and moving in one frame is still a beginning",
       {[](TouchTracker& t) {
          // Began outranks Moved within a frame, but the position is the latest one, {30, 40}.
          t.Down(7, false, {10, 20});
          t.Move(7, {30, 40});
        },
        [](TouchTracker&) {}},
       {{{1, P::Began, {30, 40}}}, {{1, P::Stationary, {30, 40}}}}},
      {"a tap within one frame ends in the next",
       {[](TouchTracker& t) {
          // A touch reports one phase per frame, so the lift is held back: Began in the first
          // frame, Ended in the second, gone in the third.
          t.Down(7, false, {5, 5});
          t.Up(7, {5, 5});
        },
        [](TouchTracker&) {}, [](TouchTracker&) {}},
       {{{1, P::Began, {5, 5}}}, {{1, P::Ended, {5, 5}}}, {}}},
      {"a move back to the same spot is no move",
       {[](TouchTracker& t) {
          t.Down(7, false, {5, 5});
        },
        [](TouchTracker& t) {
          // The position decides, not the event: a move that changes nothing leaves the touch
          // Stationary.
          t.Move(7, {5, 5});
        }},
       {{{1, P::Began, {5, 5}}}, {{1, P::Stationary, {5, 5}}}}},
      {"two fingers keep landing order and ids; a freed id is reused",
       {[](TouchTracker& t) {
          t.Down(100, false, {1, 1});
        },
        [](TouchTracker& t) {
          t.Down(200, false, {900, 1});
        },
        [](TouchTracker& t) {
          t.Up(100, {1, 1});
        },
        [](TouchTracker&) {},
        [](TouchTracker& t) {
          // Pointer 100 has lifted and its touch has left the list, so id 1 is free again. The new
          // touch takes it but comes after touch 2, because the order is that of landing and not
          // of ids.
          t.Down(300, false, {2, 2});
        }},
       {{{1, P::Began, {1, 1}}},
        {{1, P::Stationary, {1, 1}}, {2, P::Began, {900, 1}}},
        {{1, P::Ended, {1, 1}}, {2, P::Stationary, {900, 1}}},
        {{2, P::Stationary, {900, 1}}},
        {{2, P::Stationary, {900, 1}}, {1, P::Began, {2, 2}}}}},
      {"the mouse is touch 0",
       {[](TouchTracker& t) {
          t.Down(kMouse, true, {50, 60});
        },
        [](TouchTracker& t) {
          // Both events fall in one frame: the phase is Ended and the position is the one from Up,
          // {56, 61}.
          t.Move(kMouse, {55, 60});
          t.Up(kMouse, {56, 61});
        }},
       {{{0, P::Began, {50, 60}}}, {{0, P::Ended, {56, 61}}}}},
      {"events for unknown pointers are ignored",
       {[](TouchTracker& t) {
         t.Move(5, {1, 1});
         t.Up(6, {1, 1});
       }},
       {{}}},
      {"everything lifted at once",
       {[](TouchTracker& t) {
          // The finger landed first, so touch 1 is listed before the mouse's touch 0. CancelAll
          // then ends both where they were last seen, and the frame after is empty.
          t.Down(1, false, {1, 1});
          t.Down(kMouse, true, {2, 2});
        },
        [](TouchTracker& t) { t.CancelAll(); }, [](TouchTracker&) {}},
       {{{1, P::Began, {1, 1}}, {0, P::Began, {2, 2}}},
        {{1, P::Ended, {1, 1}}, {0, P::Ended, {2, 2}}},
        {}}},
  };
  for (const Sequence& c : cases) {
    SCOPED_TRACE(c.what);
    TouchTracker tracker;
    // Guards the loop below, which uses one index for both lists.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    for (size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE(::testing::Message() << "frame " << f);
      c.frames[f](tracker);
      ExpectFrame(EndFrame(tracker), c.expected[f]);
    }
  }
}

TEST(TouchTrackerTest, MovementSinceLastFrameAndTheFingerLimit) {
  TouchTracker tracker;
  tracker.Down(1, false, {10, 10});
  InputSnapshot s;
  tracker.EndFrame(s);
  EXPECT_EQ(s.touches[0].deltaPosition, Vec2(0, 0));
  tracker.Move(1, {12, 10});
  // The delta spans the whole frame: from {10, 10} to {15, 13} is {5, 3}, not the {3, 3} of the
  // last move alone.
  tracker.Move(1, {15, 13});
  tracker.EndFrame(s);
  EXPECT_EQ(s.touches[0].deltaPosition, Vec2(5, 3));

  // Finger 1 is still down, so these landings go well past the limit.
  for (int i = 0; i < 2 * kMaxTouches; ++i) tracker.Down(100 + i, false, {0, 0});
  tracker.EndFrame(s);
  EXPECT_EQ(s.touchCount, kMaxTouches) << "fingers beyond the limit are dropped, not overflowed";
}

TEST(TouchTrackerTest, InputServesTheFrameTouches) {
  TouchTracker tracker;
  Input input;
  InputSnapshot s;
  tracker.Down(3, false, {100, 200});
  tracker.EndFrame(s);
  input.BeginFrame(s);
  // Stops the test if no touch arrived, since the next line reads touch 0.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.anyKeyDown()) << "a new touch counts as a press";
  EXPECT_EQ(input.GetTouch(5).id, 0) << "out of range answers an empty touch";
  EXPECT_EQ(input.touches().size(), 1u);
}

}  // namespace
}  // namespace pursuit
