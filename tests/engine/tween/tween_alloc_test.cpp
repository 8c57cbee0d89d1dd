// Running tweens must not allocate: the game runs hundreds of them every frame.
// This program counts every operator new while a flag is up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/tween/tween_fixture.h"

// Our replacements pair malloc with free; GCC cannot see that they replace the globals.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
bool gCounting = false;
long gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace pursuit::testing {
namespace {

using TweenAllocations = TweenWorld;

TEST_F(TweenAllocations, RunningTweensAllocateNothingPerFrame) {
  int updates = 0;
  for (int i = 0; i < 600; ++i) {
    GameObject& go = world.CreateObject("prop");
    Holder& h = go.AddComponent<Holder>();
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
  gCounting = true;
  gAllocations = 0;
  Run(2.0, 1.0 / 60.0);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_EQ(tweens.activeCount(), 600u);
  EXPECT_GT(updates, 0);
}

TEST_F(TweenAllocations, KillingAndMakingSmallTweensReusesSlots) {
  for (int i = 0; i < 200; ++i) Tweens::Wait(1.f);
  Run(0.125);
  gCounting = true;
  gAllocations = 0;
  for (int round = 0; round < 10; ++round) {
    EXPECT_EQ(tweens.KillAll(), 200);
    for (int i = 0; i < 200; ++i) Tweens::Wait(1.f).SetLoops(2).OnComplete([] {});
    Run(0.125);
  }
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
}

}  // namespace
}  // namespace pursuit::testing
