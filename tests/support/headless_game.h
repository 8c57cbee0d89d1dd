#pragma once
// The whole game in one world without a window or a sound card, as the
// headless runner has it: the engine services in the order the frame needs
// them, the game's scenes, and the quick start that goes straight into a run
// on a chosen stage (or to its menus). For the tests and benchmarks that play
// the real game rather than a fixture of it.
#include <string>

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
#include "vehicles/my_collision.h"

namespace pursuit::testing {

constexpr double kGameFrame = 1.0 / 60.0;

// The services that only lay out, draw or sound; a long drive that checks
// neither goes without them and runs faster.
struct HeadlessParts {
  bool interface = true;
  bool renderer = true;
  bool audio = true;
};

// The store (in memory), a 1280x720 screen, input, tweens and physics, then
// what `parts` asks for. `Physics` lets a benchmark put its timed physics in.
// Returns the input the caller feeds each frame.
template <class Physics = PhysicsWorld>
Input& AddHeadlessServices(World& world, HeadlessParts parts = {}, const std::string& dataDir = "") {
  // The store in a folder that outlives the world when given one, as a restart of the game finds it.
  if (dataDir.empty()) {
    world.AddSystem<PrefsSystem>();
  } else {
    world.AddSystem<PrefsSystem>(DataDirectory(dataDir));
  }
  world.AddSystem<Screen>(1280, 720);
  Input& input = world.AddSystem<Input>();
  world.AddSystem<TweenSystem>(world);
  world.AddSystem<Physics>();
  if (parts.interface) world.AddSystem<UiSystem>(world);
  if (parts.renderer) world.AddSystem<RenderSystem>(world);
  if (parts.audio) world.AddSystem<AudioSystem>(world);
  return input;
}

// Registers the game's scenes and the quick start, and loads it: straight into
// a run on `stage` with `car`, or to the title and menus with `toMenus`.
inline bool LoadQuickStart(World& world, int stage, int car = 0, bool toMenus = false) {
  game::RegisterScenes(world);
  content::RegisterQuickStart(world, stage, car, toMenus);
  return world.LoadSceneNow(content::kQuickStartScene);
}

// The player's car cannot be wrecked while this is called every frame: its hit
// points are topped up, so a run lasts as long as the caller wants.
inline void KeepPlayerCarWhole() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->run().gameStarted) return;
  if (GameObject* car = gm->player.get()) {
    if (auto* damage = car->GetComponent<MyCollision>()) damage->hitpoints = 1000000;
  }
}

// The hands on the controls before a frame: the driver (if any) decides and
// input takes it. Apart from PlayFrame for callers that time or count the
// world's frame alone.
inline void FeedInput(World& world, Input& input, Autopilot* pilot = nullptr) {
  InputSnapshot snapshot;
  snapshot.deltaTime = static_cast<float>(kGameFrame);
  if (pilot) pilot->Drive(world, snapshot);
  input.BeginFrame(snapshot);
}

// One frame of the game: the driver (if any) decides, input takes it, the
// world steps.
inline void PlayFrame(World& world, Input& input, Autopilot* pilot = nullptr) {
  FeedInput(world, input, pilot);
  world.Frame(kGameFrame);
}

}  // namespace pursuit::testing
