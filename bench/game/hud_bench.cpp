// A frame of the head-up display during a run: the game manager's dispatch, both
// canvases (only the shown one does its per-frame work), tweens, and the
// interface's layout and draw list. Also reports heap allocations per frame,
// which must stay at zero once the run is under way.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "content/game_menus.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/store/prefs_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_system.h"
#include "game/canvas_menu.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "run_state_access.h"

namespace pursuit {
namespace {

CanvasMenu& ContentCanvas(World& w, const char* name, bool portrait) {
  Canvas& canvas =
      CreateCanvas(w, name, portrait ? CanvasOrientation::Portrait : CanvasOrientation::Landscape,
                   portrait ? Vec2{720, 1280} : Vec2{1280, 720});
  auto& menu = canvas.gameObject().AddComponent<CanvasMenu>();
  menu.isPortraitCanvas = portrait;
  content::BuildMenuPanels(menu, portrait);
  return menu;
}

// A run in progress with both canvases of the game scene.
struct HudWorld {
  World world{7};
  HudWorld() {
    world.AddSystem<PrefsSystem>();
    world.AddSystem<Screen>(1280, 720);
    world.AddSystem<Input>();
    world.AddSystem<TweenSystem>(world);
    world.AddSystem<UiSystem>(world);
    world.scenes().Register("game", [](World& w) {
      GameObject& root = w.CreateObject("GameManager");
      root.SetActive(false);
      auto& gm = root.AddComponent<GameManager>();
      gm.canvasLandscape = &ContentCanvas(w, "CanvasLandscape", false);
      gm.canvasPortrait = &ContentCanvas(w, "CanvasPortrait", true);
      gm.respawn = &w.CreateObject("Respawn");
      root.SetActive(true);
    });
    world.CreateObject("Managers").AddComponent<GeneralManager>();
    Frame();
    world.LoadSceneNow("game");
    Frame();
    GameManager::Instance()->CarSelectionDone();
    // Let the first banners, tweens and texts settle.
    for (int i = 0; i < 240; ++i) Frame();
  }
  void Frame() {
    InputSnapshot snap;
    snap.deltaTime = 1.0 / 60.0;
    Input::current()->BeginFrame(snap);
    world.Frame(1.0 / 60.0);
  }
};

void BM_HudFrame(benchmark::State& state) {
  HudWorld hud;
  GameManager& gm = *GameManager::Instance();
  // Steady state: the milestone banners (which start tweens) are events, not frames.
  EditRun(gm).notifiers.fill(true);
  long frames = 0;
  size_t allocations = 0;
  for (auto _ : state) {
    // Numbers that change every frame, as in a busy run.
    EditRun(gm).carCrashes = static_cast<int>(frames % 97);
    EditRun(gm).playerTopDist = static_cast<float>(frames % 5000) * 0.37f;
    testing::StartCountingAllocations();
    hud.Frame();
    allocations += testing::StopCountingAllocations();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// Only the canvases' own per-frame work, on both (the hidden one returns at once).
void BM_CanvasUpdates(benchmark::State& state) {
  HudWorld hud;
  GameManager& gm = *GameManager::Instance();
  CanvasMenu& landscape = *gm.canvasLandscape;
  CanvasMenu& portrait = *gm.canvasPortrait;
  long frames = 0;
  size_t allocations = 0;
  for (auto _ : state) {
    EditRun(gm).myTime = static_cast<float>(frames) * 0.0167f;
    EditRun(gm).carCrashes = static_cast<int>(frames % 97);
    EditRun(gm).playerTopDist = static_cast<float>(frames % 5000) * 0.37f;
    testing::StartCountingAllocations();
    landscape.Update();
    portrait.Update();
    allocations += testing::StopCountingAllocations();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_CanvasUpdates);

}  // namespace
}  // namespace pursuit
