// Two minutes of the whole game headless on a stage, as the quick start and the
// built-in driver play it, with a car that cannot be wrecked: the stage's own
// spawners alone have to crowd the car with some forty pursuers at a time.
// Two stages run here (each takes some 20 s under the sanitizers, 35 s in a
// debug build); the others share the same arc of spawn rates, which the table
// tests check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

namespace pursuit {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Crowd {
  int early = 0;   // most pursuers at a time in the first 30 s
  int peak = 0;    // most at a time over the whole run
  float path = 0.f;  // how far the car drove
  bool started = false, over = false;
};

Crowd RunStage(int stage, double seconds) {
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
  content::RegisterQuickStart(world, stage, 0);
  EXPECT_TRUE(world.LoadSceneNow(content::kQuickStartScene));

  Autopilot pilot;
  Crowd out;
  double runStart = -1.0;
  Vec3 last{0.f};
  for (long i = 0; runStart < 0.0 || world.time().time() - runStart < seconds; ++i) {
    if (i > std::lround((seconds + 5.0) / kFrame)) break;  // the run never started
    InputSnapshot snapshot;
    snapshot.deltaTime = static_cast<float>(kFrame);
    pilot.Drive(world, snapshot);
    input.BeginFrame(snapshot);
    if (GameManager* gm = GameManager::Instance(); gm && gm->gameStarted && !gm->gameOver) {
      if (GameObject* car = gm->player.get()) {
        // Topped up every frame: the run lasts as long as the test wants.
        if (auto* damage = car->GetComponent<MyCollision>()) damage->hitpoints = 1000000;
      }
    }
    world.Frame(kFrame);
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->gameStarted) continue;
    out.over = out.over || gm->gameOver;
    if (runStart < 0.0) {
      runStart = world.time().time();
      out.started = true;
      last = gm->playerPos();
    }
    const int active = static_cast<int>(gm->activeEnemies.size());
    out.peak = std::max(out.peak, active);
    if (world.time().time() - runStart < 30.0) out.early = std::max(out.early, active);
    out.path += glm::length(gm->playerPos() - last);
    last = gm->playerPos();
  }
  return out;
}

class StageCrowd : public ::testing::TestWithParam<int> {};

TEST_P(StageCrowd, TwoMinutesBringAboutFortyPursuersAtATime) {
  const Crowd c = RunStage(GetParam(), 120.0);
  ASSERT_TRUE(c.started);
  EXPECT_FALSE(c.over) << "the car was kept alive";
  // A car stuck against a wall meets every pursuer head on, which says nothing
  // about the spawners.
  ASSERT_GT(c.path, 300.f) << "the driver got stuck";
  EXPECT_GE(c.peak, 35);
  EXPECT_LT(c.early, c.peak / 2) << "it starts light and gets crowded";
}

// The city's patrol-car mix and the future's hover police.
INSTANTIATE_TEST_SUITE_P(Stages, StageCrowd, ::testing::Values(0, 6));

}  // namespace
}  // namespace pursuit
