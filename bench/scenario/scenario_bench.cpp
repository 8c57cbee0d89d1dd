// The whole game headless for a minute of game time: the quick start into
// stage 0 with car 0, the real game scene with its pursuers and spawners, and
// the built-in driver at the wheel (it taps to restart after a wreck). Frames
// are 1/60 s. Reported per run:
//   physics_us_step   the physics system's step, per step
//   logic_us_frame    everything else of a frame (components, timers, UI, audio)
//   frame_p50/p95/p99 whole-frame times in microseconds
//   allocs_frame      heap allocations per frame in steady frames of a run
//                     (after its first second; not the game over or the reload)
//   allocs_frame_max  the most in one such frame
//   peak_rss_mb       the process's peak resident size at the end
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <vector>

#include "content/boot_scenes.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/store/prefs_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/autopilot.h"
#include "game/game_manager.h"
#include "game/game_scenes.h"
#include "allocation_counter.h"
#include "vehicles/my_collision.h"

namespace pursuit {
namespace {

using Clock = std::chrono::steady_clock;

// The physics system with a stopwatch around its step.
class TimedPhysics : public PhysicsWorld {
 public:
  void OnFixedStep() override {
    const auto t0 = Clock::now();
    PhysicsWorld::OnFixedStep();
    spent += Clock::now() - t0;
    ++steps;
  }
  Clock::duration spent{};
  long steps = 0;
};

double Micro(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t i = static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
  return v[i];
}

// With `unbroken` the car cannot be wrecked: one run of a full minute, with the
// pursuers the spawners add over that time.
void RunMinute(benchmark::State& state, bool unbroken) {
  constexpr double kStep = 1.0 / 60.0;
  constexpr long kFrames = 3600;  // 60 s of game time
  for (auto _ : state) {
    World world(1);
    world.AddSystem<PrefsSystem>();
    world.AddSystem<Screen>(1280, 720);
    Input& input = world.AddSystem<Input>();
    world.AddSystem<TweenSystem>(world);
    TimedPhysics& physics = world.AddSystem<TimedPhysics>();
    world.AddSystem<UiSystem>(world);
    world.AddSystem<RenderSystem>(world);
    world.AddSystem<AudioSystem>(world);
    game::RegisterScenes(world);
    content::RegisterQuickStart(world, 0, 0);
    world.LoadSceneNow(content::kQuickStartScene);

    Autopilot pilot;
    std::vector<double> frames;
    frames.reserve(kFrames);
    Clock::duration total{}, physicsSteady{};
    long stepsSteady = 0;
    size_t allocs = 0, allocsMax = 0;
    long steadyFrames = 0, runFrames = 0;
    int pursuersMax = 0, gameOvers = 0;
    bool wasOver = false;
    for (long i = 0; i < kFrames; ++i) {
      InputSnapshot snapshot;
      snapshot.deltaTime = kStep;
      pilot.Drive(world, snapshot);
      input.BeginFrame(snapshot);
      if (i == kFrames / 2) {
        physicsSteady = physics.spent;
        stepsSteady = physics.steps;
      }
      const GameManager* before = GameManager::Instance();
      const bool liveBefore = before && before->gameStarted && !before->gameOver;
      runFrames = liveBefore ? runFrames + 1 : 0;
      if (unbroken && before) {
        if (GameObject* car = before->player.get()) {
          if (MyCollision* damage = car->GetComponent<MyCollision>()) damage->hitpoints = 1000000;
        }
      }
      const uint64_t madeBefore = world.objectsMade();
      testing::StartCountingAllocations();
      const auto t0 = Clock::now();
      world.Frame(kStep);
      const auto dt = Clock::now() - t0;
      const size_t frameAllocs = testing::StopCountingAllocations();
      if (std::getenv("PURSUIT_ALLOC_TRACE"))
        fprintf(stderr, "== frame %ld made %llu allocs %zu\n", i,
                static_cast<unsigned long long>(world.objectsMade() - madeBefore), frameAllocs);
      const GameManager* after = GameManager::Instance();
      if (runFrames > 60 && after == before && after && !after->gameOver) {
        allocs += frameAllocs;
        allocsMax = std::max(allocsMax, frameAllocs);
        ++steadyFrames;
      }
      total += dt;
      frames.push_back(Micro(dt));
      if (const GameManager* gm = GameManager::Instance()) {
        pursuersMax = std::max(pursuersMax, static_cast<int>(gm->activeEnemies.size()));
        if (gm->gameOver && !wasOver) ++gameOvers;
        wasOver = gm->gameOver;
      }
    }
    const double physicsUs = Micro(physics.spent);
    state.counters["physics_us_step"] = physicsUs / static_cast<double>(std::max(1L, physics.steps));
    state.counters["logic_us_frame"] = (Micro(total) - physicsUs) / static_cast<double>(kFrames);
    state.counters["frame_p50_us"] = Percentile(frames, 0.50);
    state.counters["frame_p95_us"] = Percentile(frames, 0.95);
    state.counters["frame_p99_us"] = Percentile(frames, 0.99);
    state.counters["allocs_frame"] =
        static_cast<double>(allocs) / static_cast<double>(std::max(1L, steadyFrames));
    state.counters["allocs_frame_max"] = static_cast<double>(allocsMax);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["physics_us_step_steady"] =
        Micro(physics.spent - physicsSteady) /
        static_cast<double>(std::max(1L, physics.steps - stepsSteady));
    state.counters["pursuers_max"] = pursuersMax;
    state.counters["game_overs"] = gameOvers;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
}
void BM_StageZeroMinute(benchmark::State& state) { RunMinute(state, false); }
void BM_StageZeroMinuteUnbroken(benchmark::State& state) { RunMinute(state, true); }
BENCHMARK(BM_StageZeroMinute)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageZeroMinuteUnbroken)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pursuit
