// Running tweens must not allocate: the game runs hundreds of them every frame.
// This program counts every operator new while a flag is up.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/tween/tween_fixture.h"

namespace pursuit::testing {
namespace {

using TweenAllocations = TweenWorld;

// Builds 600 endless tweens, 100 of each of six kinds, so that float, vector and rotation tweens,
// the loop types and the three clocks are all running while allocations are counted.
TEST_F(TweenAllocations, RunningTweensAllocateNothingPerFrame) {
  int updates = 0;
  for (int i = 0; i < 600; ++i) {
    GameObject& go = world.CreateObject("prop");
    Holder& h = go.AddComponent<Holder>();
    // Durations spread from 0.5 to 0.99 s, so the tweens wrap their loops in different frames. One
    // second of settling is longer than the longest of them.
    const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
    switch (i % 6) {
      case 0:
        Tweens::LocalMoveY(go.transform, 3.f, d).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tweens::LocalRotate(go.transform, {0.f, 90.f, 0.f}, d)
            .SetLoops(-1, LoopType::Incremental)
            .SetUpdate(TweenUpdate::Physics);
        break;
      case 2:
        Tweens::Scale(go.transform, 1.2f, d)
            .SetEase(Ease::OutElastic)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(TweenUpdate::RealTime);
        break;
      case 3:
        ValueTween(h, 9.f, d).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { ++updates; });
        break;
      case 4:
        Tweens::To([&h] { return Vec4(h.value); }, [&h](Vec4 c) { h.value = c.x; }, Vec4(1.f), d)
            .SetLoops(-1);
        break;
      default:
        Tweens::To([] { return kQuatIdentity; }, [](Quat) {}, glm::angleAxis(1.f, kVecUp), d)
            .SetLoops(-1, LoopType::Incremental);
        break;
    }
  }
  Run(1.0, 1.0 / 60.0);  // settle: every tween has started and looped
  StartCountingAllocations();
  Run(2.0, 1.0 / 60.0);
  EXPECT_EQ(StopCountingAllocations(), 0u);
  EXPECT_EQ(tweens.activeCount(), 600u);
  EXPECT_GT(updates, 0);
}

// The first 200 waits are made before counting starts, so the slots they need already exist. Each
// round then kills and remakes the same number. KillAll returning 200 each time shows that the
// one-second waits were still alive after their single 0.125 s frame.
TEST_F(TweenAllocations, KillingAndMakingSmallTweensReusesSlots) {
  for (int i = 0; i < 200; ++i) Tweens::Wait(1.f);
  Run(0.125);
  StartCountingAllocations();
  for (int round = 0; round < 10; ++round) {
    EXPECT_EQ(tweens.KillAll(), 200);
    for (int i = 0; i < 200; ++i) Tweens::Wait(1.f).SetLoops(2).OnComplete([] {});
    Run(0.125);
  }
  EXPECT_EQ(StopCountingAllocations(), 0u);
}

}  // namespace
}  // namespace pursuit::testing
