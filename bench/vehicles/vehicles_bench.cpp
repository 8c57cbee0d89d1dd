// The cost of the player car's handling per physics step: 64 cars driven by
// their controllers over a flat ground, the handling state eased every frame,
// and a preset load for every car. Frames are 0.02 s, one physics step each.
#include <benchmark/benchmark.h>

#include "content/player_cars.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/prefs_system.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "vehicles/car_ctrl.h"
#include "vehicles/car_manager.h"
#include "vehicles/gamepad_manager.h"

namespace pursuit {
namespace {

constexpr int kCars = 64;

struct Scene {
  World world{3};
  Input* input = nullptr;
  int frame = 0;

  explicit Scene(bool withCars) {
    world.AddSystem<PrefsSystem>();
    world.AddSystem<Screen>(1280, 720);
    input = &world.AddSystem<Input>();
    world.AddSystem<PhysicsWorld>();
    world.CreateObject("Managers").AddComponent<GeneralManager>();
    GameObject& driving = world.CreateObject("CarManager");
    driving.AddComponent<CarManager>();
    driving.AddComponent<GamepadManager>();
    GameObject& ground = world.CreateObject("Ground");
    auto& box = ground.AddComponent<BoxCollider>();
    box.center = {0, -0.5f, 0};
    box.size = {4000, 1, 4000};
    GameObject& gmObject = world.CreateObject("GameManager");
    gmObject.SetActive(false);
    GameManager& gm = gmObject.AddComponent<GameManager>();
    gmObject.SetActive(true);
    Step();
    gm.GameStart();
    if (!withCars) return;
    GameObject& model = world.CreateTemplate("Model");
    world.CreateObject("Body", &model)
        .AddComponent<MeshRenderer>(MakeBoxMesh({1.8f, 1.f, 3.8f}), MakeMaterial(kWhite));
    GameObject& car = content::MakePlayerCar(model);
    for (int i = 0; i < kCars; ++i) {
      const float x = static_cast<float>(i % 8) * 30.f, z = static_cast<float>(i / 8) * 30.f;
      world.Instantiate(car, {x, 0.f, z}, kQuatIdentity);
    }
    Step();
  }

  // One frame with the right key held for half of each second.
  void Step() {
    InputSnapshot snap;
    snap.deltaTime = 0.02;
    if ((frame++ / 25) % 2 == 0) snap.keysHeld.set(static_cast<size_t>(Key::D));
    input->BeginFrame(snap);
    world.Frame(0.02);
  }
};

// 64 cars, each with its own controller, through the whole frame and step.
void BM_Drive64Cars(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) scene.Step();
  state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK(BM_Drive64Cars)->Unit(benchmark::kMicrosecond);

// The same world without the cars: what the frame and physics cost by themselves.
void BM_EmptyStep(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_EmptyStep)->Unit(benchmark::kMicrosecond);

// 64 preset loads and handling eases (the per-car part of a step without physics).
void BM_Preset64(benchmark::State& state) {
  Scene scene(false);
  CarManager& cm = *CarManager::Instance();
  for (auto _ : state) {
    for (int i = 0; i < kCars; ++i) {
      cm.Preset(i);
      cm.Update();
      cm.Sladitus();
      cm.Pito();
    }
    benchmark::DoNotOptimize(cm.friction);
  }
  state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK(BM_Preset64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pursuit
