// The cost of the world's frame over many components: one physics step and one
// frame per iteration, every component doing a little work in each moment.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace pursuit {
namespace {

class Spinner : public Cloneable<Spinner> {
 public:
  float angle = 0.f;
  void FixedUpdate() override { angle += 0.5f; }
  void Update() override { angle *= 0.999f; }
};

void BM_FrameWithComponents(benchmark::State& state) {
  World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("spinner").AddComponent<Spinner>();
  world.Frame(0.02);
  for (auto _ : state) {
    world.Frame(0.02);  // exactly one physics step per frame
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["components"] = static_cast<double>(world.liveComponentCount());
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000);

void BM_Timers(benchmark::State& state) {
  World world;
  auto& host = world.CreateObject("host").AddComponent<Spinner>();
  const auto count = static_cast<int>(state.range(0));
  int fired = 0;
  for (int i = 0; i < count; ++i) {
    host.InvokeRepeating("tick", 0.01f * static_cast<float>(i % 50), 0.5f, [&] { ++fired; });
  }
  for (auto _ : state) world.Frame(1.0 / 60.0);
  benchmark::DoNotOptimize(fired);
  state.counters["timers"] = static_cast<double>(world.timers().size());
}
BENCHMARK(BM_Timers)->Arg(1000);

}  // namespace
}  // namespace pursuit
