// The cost of the pursuers per physics step: 64 patrol cars (or 64 kamikazes,
// which cast a ray ahead every frame) chasing a target over a flat ground,
// against the same world without them. Frames are 0.02 s, one physics step each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/pursuers/pursuer_templates.h"
#include "enemies/cop_ai.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/store/prefs_system.h"
#include "engine/tween/tween_system.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "vehicles/car_manager.h"
#include "vehicles/gamepad_manager.h"
#include "world/collision_layers.h"

namespace pursuit {
namespace {

constexpr int kPursuers = 64;

struct Scene {
  World world{3};
  Input* input = nullptr;
  // Each pursuer chases its own target round its own patch of ground, so
  // they never meet (pursuers wreck each other on contact).
  std::vector<GameObject*> targets;
  std::vector<Vec3> centres;
  int frame = 0;
  size_t alive = 0;

  Scene(int kind, int count) {
    world.AddSystem<PrefsSystem>();
    world.AddSystem<Screen>(1280, 720);
    input = &world.AddSystem<Input>();
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<TweenSystem>(world);
    world.CreateObject("Managers").AddComponent<GeneralManager>();
    GameObject& driving = world.CreateObject("CarManager");
    driving.AddComponent<CarManager>();
    driving.AddComponent<GamepadManager>();
    GameObject& ground = world.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    auto& box = ground.AddComponent<BoxCollider>();
    box.center = {0, -0.5f, 0};
    box.size = {4000, 1, 4000};
    GameObject& gmObject = world.CreateObject("GameManager");
    gmObject.SetActive(false);
    GameManager& gm = gmObject.AddComponent<GameManager>();
    gmObject.SetActive(true);
    Step();
    gm.GameStart();
    // Whatever the stored settings opened (a menu at time scale 0), the run goes on.
    world.time().SetTimeScale(1.f);
    const GameObject& t = *content::PursuerTemplates(world)[static_cast<size_t>(kind)].get();
    for (int i = 0; i < count; ++i) {
      const Vec3 centre{static_cast<float>(i % 8) * 60.f, 0.f, static_cast<float>(i / 8) * 60.f};
      GameObject* p = world.Instantiate(t, centre, kQuatIdentity);
      targets.push_back(&world.CreateObject("Target"));
      centres.push_back(centre);
      p->GetComponent<CopAI>()->UpdateTarget(targets.back());
    }
    for (int i = 0; i < 150; ++i) Step();  // past the ghost period and the first second
    alive = count > 0 ? world.FindObjectsOfType<CopAI>().size() : 0;
  }

  // The targets circle their patches so the pursuers keep turning.
  void Step() {
    InputSnapshot snap;
    snap.deltaTime = 0.02;
    input->BeginFrame(snap);
    const float a = static_cast<float>(frame) * 0.05f;
    for (size_t i = 0; i < targets.size(); ++i) {
      targets[i]->transform.SetPosition(centres[i] +
                                        Vec3(std::sin(a) * 15.f, 0.f, std::cos(a) * 15.f));
    }
    ++frame;
    world.Frame(0.02);
  }
};

void BM_Chase64PatrolCars(benchmark::State& state) {
  Scene scene(content::kPoliceCar, kPursuers);
  for (auto _ : state) scene.Step();
  state.counters["alive"] = static_cast<double>(scene.alive);
  state.counters["aliveAtEnd"] = static_cast<double>(scene.world.FindObjectsOfType<CopAI>().size());
  state.SetItemsProcessed(state.iterations() * kPursuers);
}
BENCHMARK(BM_Chase64PatrolCars)->Unit(benchmark::kMicrosecond);

void BM_Chase64Kamikazes(benchmark::State& state) {
  Scene scene(content::kKamikazeCar, kPursuers);
  for (auto _ : state) scene.Step();
  state.counters["aliveAtEnd"] = static_cast<double>(scene.world.FindObjectsOfType<CopAI>().size());
  state.SetItemsProcessed(state.iterations() * kPursuers);
}
BENCHMARK(BM_Chase64Kamikazes)->Unit(benchmark::kMicrosecond);

// The same world without pursuers: what the frame and physics cost by themselves.
void BM_EmptyStep(benchmark::State& state) {
  Scene scene(content::kPoliceCar, 0);
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_EmptyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pursuit
