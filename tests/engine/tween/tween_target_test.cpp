// Tweens and the objects they belong to: kill-all and complete-all for an
// object, tweens dying with their object or component, and worlds without a
// tween system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_fixture.h"

namespace pursuit::testing {
namespace {

using TweenTargets = TweenWorld;

// Object `a` owns tweens in three ways: through its transform, through a link to one of its
// components, and through an explicit target. Kill must find all three and return their number.
// Afterwards `a` stays at x = 1, reached after 0.25 s, while `b` goes on to 2.
TEST_F(TweenTargets, KillForAnObjectTakesOnlyItsTweens) {
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  Holder& onA = a.AddComponent<Holder>();
  TweenHandle move = Tweens::LocalMove(a.transform, {4.f, 0.f, 0.f}, 1.f);
  TweenHandle linked = ValueTween(onA, 1.f, 1.f);
  // The getter and setter touch no object, so SetTarget is the only thing that ties this tween to
  // `a`.
  TweenHandle targeted = Tweens::To([] { return 0.f; }, [](float) {}, 1.f, 1.f).SetTarget(a);
  TweenHandle other = Tweens::LocalMove(b.transform, {4.f, 0.f, 0.f}, 1.f);
  Run(0.25);
  EXPECT_TRUE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::Kill(a), 3);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(targeted.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(other.IsPlaying());
  Run(0.25);
  EXPECT_NEAR(a.transform.localPosition().x, 1.f, 1e-5f);
  EXPECT_NEAR(b.transform.localPosition().x, 2.f, 1e-5f);
  EXPECT_EQ(Tweens::Kill(a), 0);
}

// The kill goes by object id here, the other calls by the object itself. The returned counts cover
// only the tweens a call acted on: Complete(b) gives 1 and then 0, because autoKill is off and the
// finished tween is still there to be found.
TEST_F(TweenTargets, KillWithCompleteAndCompleteForAnObject) {
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  int completions = 0;
  Tweens::LocalMove(a.transform, {4.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++completions; });
  Tweens::Scale(a.transform, 3.f, 1.f).OnComplete([&] { ++completions; });
  TweenHandle kept = Tweens::Scale(b.transform, 3.f, 1.f).SetAutoKill(false);
  Run(0.25);
  EXPECT_EQ(Tweens::Kill(a.id(), true), 2);
  EXPECT_EQ(a.transform.localPosition().x, 4.f);
  EXPECT_EQ(a.transform.localScale(), Vec3(3.f));
  EXPECT_EQ(completions, 2);

  EXPECT_EQ(Tweens::Complete(b), 1);
  EXPECT_EQ(b.transform.localScale(), Vec3(3.f));
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_EQ(Tweens::Complete(b), 0) << "already complete";
}

// The completion callback runs inside Kill and adds a tween to the very object being killed. Kill
// must return 1 and leave the new tween playing; otherwise chaining one animation to the end of
// another would break whenever the first was cut short.
TEST_F(TweenTargets, ACompletionThatStartsAnotherTweenOnTheSameObjectKeepsIt) {
  GameObject& a = world.CreateObject("a");
  TweenHandle next;
  Tweens::LocalMoveY(a.transform, 1.f, 1.f).OnComplete([&] {
    next = Tweens::LocalMoveY(a.transform, 0.f, 1.f);
  });
  EXPECT_EQ(Tweens::Kill(a, true), 1);
  EXPECT_TRUE(next.IsPlaying()) << "made while killing: not part of that kill";
}

// Destroying the parent takes the child with it, so the three tweens cover a child's transform, a
// child's component and the parent's own transform. They are dropped without completing, since the
// callback must not fire for an object that is gone.
TEST_F(TweenTargets, DestroyedObjectDropsItsTweensMidRun) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent);
  Holder& holder = child.AddComponent<Holder>();
  int completions = 0;
  TweenHandle move = Tweens::LocalMove(child.transform, {1.f, 1.f, 1.f}, 1.f);
  TweenHandle value = ValueTween(holder, 1.f, 1.f).OnComplete([&] { ++completions; });
  TweenHandle spin = Tweens::LocalRotate(parent.transform, {0.f, 90.f, 0.f}, 1.f);
  Run(0.25);
  // Destroy only marks the object: the tweens remain active until the next frame has run.
  world.Destroy(&parent);
  EXPECT_TRUE(move.IsActive()) << "destruction waits for the end of the frame";
  Run(0.125);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(value.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(tweens.activeCount(), 0u);
  // Under the address sanitizer any write into the freed holder or transform fails here.
  Run(1.0);
  EXPECT_EQ(completions, 0);
}

// A link to a component ends with that component, not with its object. The move on the same
// object's transform has 1.5 s of frames for its 1 s duration and must still arrive exactly at 3.
TEST_F(TweenTargets, DestroyedComponentDropsTheTweensLinkedToIt) {
  GameObject& go = world.CreateObject("go");
  Holder& holder = go.AddComponent<Holder>();
  TweenHandle linked = ValueTween(holder, 1.f, 1.f);
  TweenHandle move = Tweens::LocalMoveX(go.transform, 3.f, 1.f);
  Run(0.25);
  world.Destroy(&holder);
  Run(0.25);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_TRUE(move.IsPlaying()) << "the object itself lives on";
  Run(1.0);
  EXPECT_EQ(go.transform.localPosition().x, 3.f);
}

// The killer finishes at 0.25 s, while the victim's 2 s tween is still in progress, so the destroy
// request comes from inside a tween update. By 0.5 s the victim's tween must be gone, and the
// following 2 s must not touch the freed holder.
TEST_F(TweenTargets, ACallbackDestroyingAnotherTweensObjectIsSafe) {
  GameObject& victim = world.CreateObject("victim");
  Holder& holder = victim.AddComponent<Holder>();
  TweenHandle victimTween = ValueTween(holder, 1.f, 2.f);
  Holder& killer = MakeHolder("killer");
  ValueTween(killer, 1.f, 0.25f).OnComplete([&] { world.Destroy(&victim); });
  Run(0.5);
  EXPECT_FALSE(victimTween.IsActive());
  Run(2.0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// Uses a world of its own, because the fixture's world is destroyed only after the test body ends,
// when this test could no longer check it. One frame gets both tweens running before the reset.
TEST_F(TweenTargets, WorldTeardownWithRunningTweens) {
  // Objects go before systems; nothing may call into them on the way out.
  auto w = std::make_unique<World>();
  w->AddSystem<TweenSystem>();
  GameObject& go = w->CreateObject("go");
  Holder& holder = go.AddComponent<Holder>();
  ValueTween(holder, 1.f, 1.f).OnComplete([] { ADD_FAILURE() << "completion at teardown"; });
  Tweens::LocalMove(go.transform, {1.f, 0.f, 0.f}, 1.f).SetLoops(-1);
  w->Frame(0.125);
  w.reset();
  SUCCEED();
}

// The three 5 s tweens differ only in ownership: one has no object, one is linked to an object
// kept across scenes, one moves an ordinary object. None can finish in the 0.25 s before the load,
// so a tween that is inactive afterwards was ended by the scene change.
TEST_F(TweenTargets, SceneChangeEndsTweensThatBelongToNothing) {
  world.scenes().Register("stage", [](World&) {});
  GameObject& keeper = world.CreateObject("keeper");
  keeper.DontDestroyOnLoad();
  Holder& kept = keeper.AddComponent<Holder>();
  GameObject& prop = world.CreateObject("prop");
  float loose = 0.f;
  // Neither linked nor targeted, so no object's destruction could end this tween.
  TweenHandle orphan = Tweens::To([&] { return loose; }, [&](float v) { loose = v; }, 1.f, 5.f);
  TweenHandle persistent = ValueTween(kept, 1.f, 5.f);
  TweenHandle onProp = Tweens::LocalMoveX(prop.transform, 1.f, 5.f);
  Run(0.25);
  ASSERT_TRUE(world.LoadSceneNow("stage"));
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_FALSE(onProp.IsActive());
  EXPECT_TRUE(persistent.IsPlaying());
}

// A plain TEST, because the TweenWorld fixture would install the system. Setters chained onto an
// invalid handle must be harmless, and even From(0.5) may not write, so x stays 0. Two attempts to
// make a tween give exactly two log lines; the later calls on the handles add none.
TEST(TweenWithoutSystem, MakingATweenReturnsAnInvalidHandleAndLogs) {
  std::vector<std::string> lines;
  log::SetDevEnabled(true);
  log::SetSink([&](std::string_view channel, std::string_view line) {
    lines.emplace_back(std::string(channel) + ": " + std::string(line));
  });
  World world;
  GameObject& go = world.CreateObject("go");
  TweenHandle h = Tweens::LocalMove(go.transform, {1.f, 2.f, 3.f}, 1.f)
                      .SetEase(Ease::OutSine)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([] {});
  float x = 0.f;
  TweenHandle g = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f).From(0.5f);
  world.Frame(0.5);
  h.Kill(true);
  g.Complete();
  // The log is restored before the assertions: ASSERT_EQ returns at once on failure, which would
  // leave the sink holding a reference to the destroyed `lines`.
  log::SetSink(nullptr);
  log::SetDevEnabled(false);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(g.IsPlaying());
  EXPECT_EQ(go.transform.localPosition(), kVecZero);
  EXPECT_EQ(x, 0.f);
  EXPECT_EQ(Tweens::Kill(go), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("no TweenSystem"), std::string::npos) << lines[0];
}

// Each world hands out its first slot, so the two handles share an index although they come from
// different worlds. The old handle must still read as inactive, and killing through it must leave
// the new tween alone.
TEST(TweenAcrossWorlds, AHandleFromAWorldThatIsGoneNamesNothingInTheNext) {
  TweenHandle stale;
  {
    // The inner scope destroys the first world before the second is built.
    World first;
    first.AddSystem<TweenSystem>();
    stale = Tweens::Wait(10.f);
    ASSERT_TRUE(stale.IsActive());
  }
  World second;
  second.AddSystem<TweenSystem>();
  TweenHandle fresh = Tweens::Wait(10.f);
  EXPECT_EQ(stale.index(), fresh.index());
  EXPECT_FALSE(stale.IsActive());
  stale.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

// The system is installed here, so what is tested is the empty handle itself: setters can still be
// chained, and queries answer false or zero.
TEST(TweenDefaultHandle, EveryCallIsANoOp) {
  World world;
  world.AddSystem<TweenSystem>();
  TweenHandle h;
  h.SetEase(Ease::InBack).SetDelay(1.f).From(Vec3(1.f)).Pause();
  h.Play();
  h.Rewind();
  h.Complete();
  h.Kill(true);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(h.Elapsed(), 0.f);
  EXPECT_EQ(h.ElapsedPercentage(), 0.f);
}

}  // namespace
}  // namespace pursuit::testing
