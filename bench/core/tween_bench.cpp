// What running tweens cost per frame, next to the same number of repeating timers
// doing the same amount of per-frame work, and the bare frame as the baseline.
// One iteration is one rendered frame of 1/60 s, so the time column reads as
// nanoseconds per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace pursuit {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Bobber : public Cloneable<Bobber> {
 public:
  float height = 0.f;
};

// Items are the animated things: items_per_second reads as tweens (or timers) per second.
void Report(benchmark::State& state, int count) {
  state.SetItemsProcessed(state.iterations() * count);
}

// The world's frame with the objects but nothing animating them.
void BM_TweenBaselineFrame(benchmark::State& state) {
  World world;
  world.AddSystem<TweenSystem>();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("prop").AddComponent<Bobber>();
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
  Report(state, count);
}
BENCHMARK(BM_TweenBaselineFrame)->Arg(1000);

// Transform tweens as the stage dressing uses them: endless yo-yo local moves,
// rotations and pulses with an easing, written straight into the transforms.
void BM_TweenTransformsFrame(benchmark::State& state) {
  World world;
  TweenSystem& tweens = world.AddSystem<TweenSystem>();
  const auto count = static_cast<int>(state.range(0));
  tweens.Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject& go = world.CreateObject("prop");
    go.AddComponent<Bobber>();
    const float d = 1.f + 0.001f * static_cast<float>(i);
    switch (i % 3) {
      case 0:
        Tweens::LocalMoveY(go.transform, 4.f, d)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tweens::LocalRotate(go.transform, {0.f, 90.f, 0.f}, d)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Incremental);
        break;
      default:
        Tweens::Scale(go.transform, 1.2f, d)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(TweenUpdate::RealTime);
        break;
    }
  }
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
  Report(state, count);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}

// Getter/setter tweens of a component's float (the jump height, a coin's flight).
void BM_TweenValuesFrame(benchmark::State& state) {
  World world;
  TweenSystem& tweens = world.AddSystem<TweenSystem>();
  const auto count = static_cast<int>(state.range(0));
  tweens.Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Bobber& b = world.CreateObject("prop").AddComponent<Bobber>();
    Tweens::To([&b] { return b.height; }, [&b](float v) { b.height = v; }, 9.f,
               1.f + 0.001f * static_cast<float>(i))
        .SetEase(Ease::OutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(b);
  }
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
  Report(state, count);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}

// The same number of repeating timers, each firing every frame and writing a float.
void BM_TweenCompareTimersFrame(benchmark::State& state) {
  World world;
  world.AddSystem<TweenSystem>();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Bobber& b = world.CreateObject("prop").AddComponent<Bobber>();
    b.InvokeRepeating("bob", 0.f, static_cast<float>(kFrame), [&b] { b.height += 0.1f; });
  }
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
  Report(state, count);
  state.counters["timers"] = static_cast<double>(world.timers().size());
}

// The tween pass alone, without the rest of the frame.
void BM_TweenAdvanceOnly(benchmark::State& state) {
  World world;
  TweenSystem& tweens = world.AddSystem<TweenSystem>();
  const auto count = static_cast<int>(state.range(0));
  tweens.Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject& go = world.CreateObject("prop");
    Tweens::LocalMoveY(go.transform, 4.f, 1.f + 0.001f * static_cast<float>(i))
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) tweens.Advance(TweenUpdate::Frame, static_cast<float>(kFrame));
  Report(state, count);
}

BENCHMARK(BM_TweenTransformsFrame)->Arg(1000);
BENCHMARK(BM_TweenValuesFrame)->Arg(1000);
BENCHMARK(BM_TweenCompareTimersFrame)->Arg(1000);
BENCHMARK(BM_TweenAdvanceOnly)->Arg(1000);

}  // namespace
}  // namespace pursuit
