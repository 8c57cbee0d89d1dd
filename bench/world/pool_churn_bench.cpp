// Effect pools under a heavy chase: requests at a steady rate spread over every
// pool (most dropped while the pools are full), radar arrows taken by hand,
// frames of 1/60 s with the renderer on its null backend. Reports the time and
// the heap allocations of one frame once every copy has been used.
#include <benchmark/benchmark.h>

#include <iterator>

#include "allocation_counter.h"
#include "content/effects/effect_templates.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "world/pool_manager.h"

namespace pursuit {
namespace {

constexpr const char* kNames[] = {"explosionMedium", "explosionLarge", "flash",  "flashLarge",
                                  "ghostExplosion",  "debrisExplosion", "iceExplosion", "fire",
                                  "radar",           "turbolane",      "pillar"};

struct ChaseWorld {
  World world{3};
  PoolManager* pools = nullptr;
  double owed = 0.0;  // requests due but not yet made
  int next = 0;
  long shown = 0;

  ChaseWorld() {
    world.AddSystem<RenderSystem>(world);
    GameObject& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.SetPosition({0, 60, 0});
    cam.transform.SetEulerAngles({90, 0, 0});
    cam.AddComponent<Camera>().orthographicSize = 22.f;
    content::CreatePoolManager(world);
    pools = PoolManager::Instance();
  }

  void Frame(double requestsPerSecond) {
    constexpr double kDt = 1.0 / 60.0;
    owed += requestsPerSecond * kDt;
    for (; owed >= 1.0; owed -= 1.0) {
      const char* name = kNames[next++ % std::size(kNames)];
      const Vec3 at{float(next % 40) - 20.f, 0.f, float(next % 23) - 11.f};
      if (pools->RespawnPooled(name, at, QuatFromEuler({0, float(next % 360), 0}))) ++shown;
    }
    if (requestsPerSecond > 0.0) {
      if (GameObject* arrow = pools->GetPooled("radar")) {
        arrow->SetActive(true);
        ++shown;
      }
    }
    world.Frame(kDt);
  }
};

void BM_PoolChurn(benchmark::State& state) {
  const double rate = static_cast<double>(state.range(0));
  ChaseWorld chase;
  for (int i = 0; i < 5 * 60; ++i) chase.Frame(rate);  // every copy used several times
  chase.shown = 0;
  testing::StartCountingAllocations();
  long frames = 0;
  for (auto _ : state) {
    chase.Frame(rate);
    ++frames;
  }
  const size_t allocations = testing::StopCountingAllocations();
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["shown/frame"] = static_cast<double>(chase.shown) / frames;
  state.counters["frames"] = static_cast<double>(frames);
}
// Requests per second: none (pools idle), the asked-for 1000, and a flood.
BENCHMARK(BM_PoolChurn)->Arg(0)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

}  // namespace
}  // namespace pursuit
