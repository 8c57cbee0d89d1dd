// The whole game headless, as `pursuit --headless --stage 0 --car 0 --autopilot`
// runs it: the quick-start scene, the real game scene and the built-in driver.
// Two runs from the same seed end on the same world.
#include <gtest/gtest.h>

#include <string>

#include "content/boot_scenes.h"
#include "engine/audio/audio_system.h"
#include "engine/core/checksum.h"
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
#include "game/run_summary.h"

namespace pursuit {
namespace {

struct RunResult {
  uint64_t checksum = 0;
  std::string summary;
  float distance = 0.f;
  bool started = false;
  float lowest = 0.f;  // the car's lowest height over the run
};

RunResult RunQuickStart(int stage, int car, double seconds) {
  World world(1);
  world.AddSystem<PrefsSystem>();
  world.AddSystem<Screen>(1280, 720);
  Input& input = world.AddSystem<Input>();
  world.AddSystem<TweenSystem>(world);
  world.AddSystem<PhysicsWorld>();
  world.AddSystem<UiSystem>(world);
  world.AddSystem<RenderSystem>(world);
  world.AddSystem<AudioSystem>(world);
  game::RegisterScenes(world);
  content::RegisterQuickStart(world, stage, car);
  EXPECT_TRUE(world.LoadSceneNow(content::kQuickStartScene));

  Autopilot pilot;
  RunResult out;
  const double step = 1.0 / 60.0;
  const long frames = std::lround(seconds / step);
  for (long i = 0; i < frames; ++i) {
    InputSnapshot snapshot;
    snapshot.deltaTime = step;
    pilot.Drive(world, snapshot);
    input.BeginFrame(snapshot);
    world.Frame(step);
    if (const GameManager* gm = GameManager::Instance(); gm && gm->gameStarted) {
      out.started = true;
      if (const GameObject* carObject = gm->player.get()) {
        out.lowest = std::min(out.lowest, carObject->transform.position().y);
      }
    }
  }
  out.checksum = WorldChecksum(world);
  out.summary = game::RunSummaryFields(world);
  if (const GameManager* gm = GameManager::Instance()) out.distance = gm->playerDist;
  return out;
}

TEST(AutopilotScenarioTest, TheSameSeedDrivesTheSameRunTwice) {
  const RunResult a = RunQuickStart(0, 0, 20.0);
  const RunResult b = RunQuickStart(0, 0, 20.0);
  EXPECT_TRUE(a.started) << "the quick start goes straight into a run";
  EXPECT_NE(a.summary.find("phase=game"), std::string::npos) << a.summary;
  EXPECT_GT(a.distance, 30.f) << "the autopilot drove away from the start";
  EXPECT_GT(a.lowest, -1.f) << "and stayed on the ground";
  EXPECT_EQ(a.checksum, b.checksum);
  EXPECT_EQ(a.summary, b.summary);
}

}  // namespace
}  // namespace pursuit
