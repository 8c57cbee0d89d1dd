// Controlling a tween through its handle: kill, complete, pause and play, rewind
// and replay, backwards, From, and callbacks that change tweens while they run.
#include <gtest/gtest.h>

#include "engine/tween/tween_fixture.h"

namespace pursuit::testing {
namespace {

using TweenControl = TweenWorld;

// The tween is linear from 0 to 1 over one second, so killing it at 0.5 s must freeze the value at
// 0.5, however long the world runs afterwards.
TEST_F(TweenControl, KillLeavesTheValueAndFiresNothing) {
  Holder& h = MakeHolder();
  int completions = 0;
  TweenHandle t = ValueTween(h, 1.f, 1.f).OnComplete([&] { ++completions; });
  Run(0.5);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Run(1.0);
  EXPECT_NEAR(h.value, 0.5f, 1e-5f);
  EXPECT_EQ(completions, 0);
  // Everything on a dead handle is a no-op.
  t.Play();
  t.Restart();
  t.Complete();
  t.Kill(true);
  // Adds 10 instead of 1, so a failure would show whether the callback installed on the dead
  // handle ran or the original one did.
  t.SetEase(Ease::InQuad).SetLoops(3).OnComplete([&] { completions += 10; });
  Run(1.0);
  EXPECT_NEAR(h.value, 0.5f, 1e-5f);
  EXPECT_EQ(completions, 0);
}

// Kill(true) a quarter of the way in must write the end value exactly, not the 1.0 reached so far,
// and overrides SetAutoKill(false), which would otherwise keep a finished tween.
TEST_F(TweenControl, KillWithCompleteJumpsToTheEndAndFiresOnce) {
  Holder& h = MakeHolder();
  int completions = 0;
  TweenHandle t = ValueTween(h, 4.f, 1.f).SetAutoKill(false).OnComplete([&] { ++completions; });
  Run(0.25);
  t.Kill(true);
  EXPECT_EQ(h.value, 4.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive()) << "killed even with autoKill off";
}

// Completion counts once per run. With autoKill off the tween survives the first Complete, so the
// second Complete and the Kill(true) both meet a tween that is already finished and must not fire
// again.
TEST_F(TweenControl, CompleteFiresItsCallbackOnce) {
  Holder& h = MakeHolder();
  int completions = 0;
  TweenHandle t = ValueTween(h, 2.f, 1.f).SetAutoKill(false).OnComplete([&] { ++completions; });
  t.Complete();  // before it ever ran: takes the start, then the end
  EXPECT_EQ(h.value, 2.f);
  t.Complete();
  t.Kill(true);
  Run(2.0);
  EXPECT_EQ(completions, 1);
}

// The end value depends on the loop settings, not just on the tween's target. Two yoyo loops go 0
// to 1 to 0 and end at 0; three end at 1; three incremental loops add 1 each and end at 3.
TEST_F(TweenControl, CompleteEndsWhereTheLastLoopEnds) {
  Holder& even = MakeHolder("even");
  Holder& odd = MakeHolder("odd");
  Holder& incremental = MakeHolder("incremental");
  TweenHandle a = ValueTween(even, 1.f, 1.f).SetLoops(2, LoopType::Yoyo);
  TweenHandle b = ValueTween(odd, 1.f, 1.f).SetLoops(3, LoopType::Yoyo);
  TweenHandle c = ValueTween(incremental, 1.f, 1.f).SetLoops(3, LoopType::Incremental);
  Run(0.25);
  a.Complete();
  b.Complete();
  c.Complete();
  EXPECT_EQ(even.value, 0.f);
  EXPECT_EQ(odd.value, 1.f);
  EXPECT_EQ(incremental.value, 3.f);
}

// An endless tween has no last loop to jump to. At 2.5 s it is in its third incremental loop,
// between 2 and 3, so Complete takes it to 3, fires the callback and lets autoKill discard it.
TEST_F(TweenControl, CompletingAnEndlessTweenFinishesTheLoopItIsIn) {
  Holder& h = MakeHolder();
  int completions = 0;
  TweenHandle t = ValueTween(h, 1.f, 1.f).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
    ++completions;
  });
  Run(2.5);
  t.Complete();
  EXPECT_NEAR(h.value, 3.f, 1e-5f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

// The tween goes from 1 to 3 in 0.5 s, so after the rewind and Play, 0.25 s brings it to 2 and
// another 0.25 s to 3. The second arrival counts as a new completion.
TEST_F(TweenControl, AutoKillOffKeepsTheTweenForRewindAndReplay) {
  Holder& h = MakeHolder();
  h.value = 1.f;
  int completions = 0;
  TweenHandle t = ValueTween(h, 3.f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
  Run(0.75);
  EXPECT_EQ(h.value, 3.f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();  // a completed tween does not play again by itself
  Run(0.25);
  EXPECT_EQ(completions, 1);

  t.Rewind();
  EXPECT_EQ(h.value, 1.f) << "back to the start value it began from";
  EXPECT_FALSE(t.IsPlaying()) << "rewound tweens wait";
  Run(0.25);
  EXPECT_EQ(h.value, 1.f);
  t.Play();
  Run(0.25);
  EXPECT_NEAR(h.value, 2.f, 1e-5f);
  Run(0.25);
  EXPECT_EQ(h.value, 3.f);
  EXPECT_EQ(completions, 2);
}

// Each jump is two yoyo loops of 0.5 s: up to 28 in the first, back to 0 in the second, so
// landings rises once per full second. Only y is animated, which is why x must still be 2 at the
// end.
TEST_F(TweenControl, BuiltRewoundAndPausedPlaysOnDemand) {
  // A jump animation made once at creation and played whenever the creature jumps.
  GameObject& king = world.CreateObject("king");
  king.transform.SetLocalPosition({2.f, 0.f, 0.f});
  int landings = 0;
  TweenHandle jump = Tweens::LocalMoveY(king.transform, 28.f, 0.5f)
                         .SetLoops(2, LoopType::Yoyo)
                         .SetAutoKill(false)
                         .OnComplete([&] { ++landings; });
  jump.Rewind();
  jump.Pause();
  Run(1.0);
  EXPECT_EQ(king.transform.localPosition().y, 0.f);
  for (int j = 1; j <= 2; ++j) {
    // Restart is what replays a finished tween; Play alone leaves it complete.
    jump.Restart();
    EXPECT_TRUE(jump.IsPlaying());
    Run(0.5);
    EXPECT_NEAR(king.transform.localPosition().y, 28.f, 1e-4f);
    Run(0.5);
    EXPECT_NEAR(king.transform.localPosition().y, 0.f, 1e-4f);
    EXPECT_EQ(landings, j);
    EXPECT_FALSE(jump.IsPlaying());
  }
  EXPECT_EQ(king.transform.localPosition().x, 2.f);
}

// The 0.5 s spent paused must not count: 0.25 s before and 0.5 s after give 0.75.
TEST_F(TweenControl, PauseHoldsAndPlayResumes) {
  Holder& h = MakeHolder();
  TweenHandle t = ValueTween(h, 1.f, 1.f);
  Run(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Run(0.5);
  EXPECT_NEAR(h.value, 0.25f, 1e-5f);
  t.Play();
  Run(0.5);
  EXPECT_NEAR(h.value, 0.75f, 1e-5f);
}

TEST_F(TweenControl, CreatedPausedWaitsForPlay) {
  Holder& h = MakeHolder();
  TweenHandle t = ValueTween(h, 1.f, 1.f).Pause();
  Run(0.5);
  EXPECT_EQ(h.value, 0.f);
  t.Play();
  Run(0.5);
  EXPECT_NEAR(h.value, 0.5f, 1e-5f);
}

// Backwards play runs the elapsed time down: from 0.5, 0.25 s leaves 0.25, and the next 0.5 s is
// more than enough to reach 0, where the tween stops. Arriving at the start is not a completion,
// so the callback waits for the forward run.
TEST_F(TweenControl, PlayBackwardsReturnsToTheStartAndRestsThere) {
  Holder& h = MakeHolder();
  int completions = 0;
  TweenHandle t = ValueTween(h, 1.f, 1.f).SetAutoKill(false).OnComplete([&] { ++completions; });
  Run(0.5);
  t.PlayBackwards();
  EXPECT_TRUE(t.IsBackwards());
  Run(0.25);
  EXPECT_NEAR(h.value, 0.25f, 1e-5f);
  Run(0.5);
  EXPECT_EQ(h.value, 0.f);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(completions, 0);
  t.PlayForward();
  Run(1.0);
  EXPECT_EQ(h.value, 1.f);
  EXPECT_EQ(completions, 1);
  t.PlayBackwards();  // a completed tween can still be played back
  Run(0.25);
  EXPECT_NEAR(h.value, 0.75f, 1e-5f);
}

// After 0.75 s, 0.25 s went to the delay and 0.5 s to the move. Restart puts the start value back
// at once, holds it for another 0.25 s of delay, and only then moves again.
TEST_F(TweenControl, RestartReplaysTheDelay) {
  Holder& h = MakeHolder();
  TweenHandle t = ValueTween(h, 1.f, 1.f).SetDelay(0.25f);
  Run(0.75);
  EXPECT_NEAR(h.value, 0.5f, 1e-5f);
  t.Restart();
  EXPECT_EQ(h.value, 0.f);
  Run(0.25);
  EXPECT_EQ(h.value, 0.f);
  Run(0.25);
  EXPECT_NEAR(h.value, 0.25f, 1e-5f);
}

// From writes its value during the call, before any frame, and replaces the 5 the holder had. The
// tween then runs from there: OutSine of 0.5 is 0.7071, and the scale, halfway from 0.5 to 2 after
// its delay, is 1.25.
TEST_F(TweenControl, FromJumpsToTheGivenStartAtOnce) {
  Holder& h = MakeHolder();
  h.value = 5.f;
  ValueTween(h, 1.f, 1.f).From(0.f).SetEase(Ease::OutSine);
  EXPECT_EQ(h.value, 0.f);
  Run(0.5);
  EXPECT_NEAR(h.value, 0.7071068f, 1e-5f);
  GameObject& go = world.CreateObject("scaled");
  Tweens::Scale(go.transform, 2.f, 1.f).From(0.5f).SetDelay(0.5f);
  EXPECT_EQ(go.transform.localScale(), Vec3(0.5f));
  Run(0.5);
  EXPECT_EQ(go.transform.localScale(), Vec3(0.5f)) << "held at the From value through the delay";
  Run(0.5);
  EXPECT_NEAR(go.transform.localScale().x, 1.25f, 1e-5f);
}

// A 0.5 s tween takes four frames of 0.125 s. The remaining four frames of the run add no updates,
// since the tween is finished and gone. The callback reads the holder after the value was written,
// so its last reading is exactly 1.
TEST_F(TweenControl, OnUpdateRunsOnEveryStepThatMoves) {
  Holder& h = MakeHolder();
  int updates = 0;
  float seen = -1.f;
  ValueTween(h, 1.f, 0.5f).OnUpdate([&] {
    ++updates;
    seen = h.value;
  });
  Run(1.0);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(seen, 1.f) << "the last update sees the end value";
}

// Callbacks change the tween list while the system is walking through it. `first` ends in the
// second frame and creates `second` there, so `second` is active but has not moved when Run
// returns; one more frame of 0.125 s takes it halfway through its 0.25 s.
TEST_F(TweenControl, CallbacksMayKillAndMakeTweensWhileTheyRun) {
  Holder& a = MakeHolder("a");
  Holder& b = MakeHolder("b");
  TweenHandle second;
  TweenHandle first = ValueTween(a, 1.f, 0.25f);
  first.OnComplete([&] {
    first.Kill();  // itself, already done
    second = ValueTween(b, 1.f, 0.25f);
    ValueTween(MakeHolder("c"), 1.f, 0.25f).OnUpdate([] {}).Kill();
  });
  // A tween that completes itself from its own update.
  Holder& selfish = MakeHolder("selfish");
  TweenHandle self = ValueTween(selfish, 9.f, 10.f);
  self.OnUpdate([&] { self.Complete(); });
  Run(0.25);
  EXPECT_EQ(a.value, 1.f);
  EXPECT_EQ(selfish.value, 9.f);
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(b.value, 0.f) << "a tween made during a pass starts in the next one";
  Run(0.125);
  EXPECT_NEAR(b.value, 0.5f, 1e-5f);
}

// Both handles carry the same index, so the index alone cannot tell them apart. Kill and Pause
// through the old handle must miss the new tween, or code holding a stale handle would stop
// someone else's animation.
TEST_F(TweenControl, AReusedSlotIsNotReachedByTheOldHandle) {
  Holder& a = MakeHolder("a");
  Holder& b = MakeHolder("b");
  TweenHandle old = ValueTween(a, 1.f, 1.f);
  old.Kill();
  TweenHandle fresh = ValueTween(b, 1.f, 1.f);
  EXPECT_EQ(old.index(), fresh.index());
  old.Kill();
  old.Pause();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
}

// Two loops of 0.5 s make a one-second timer, not yet due at 0.875 s. With the time scale at zero
// only the RealTime clock can bring it to its end.
TEST_F(TweenControl, WaitIsATimerWithTweenSettings) {
  int done = 0;
  Tweens::Wait(0.5f).SetLoops(2).SetUpdate(TweenUpdate::RealTime).OnComplete([&] { ++done; });
  world.time().SetTimeScale(0.f);
  Run(0.875);
  EXPECT_EQ(done, 0);
  Run(0.125);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace pursuit::testing
