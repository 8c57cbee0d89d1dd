#pragma once
// A small driving world: the store in memory, a 1280x720 screen, input fed by
// the test, physics with a flat ground, the application's managers, and a game
// scene with the game manager, a respawn point, the camera rig and car
// templates. Frames are 0.02 s long, so every frame holds exactly one physics
// step and the numbers of a case are easy to follow.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "boot/my_scene_loader.h"
#include "content/player_cars.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_system.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "vehicles/car_ctrl.h"
#include "vehicles/car_manager.h"
#include "vehicles/follower.h"
#include "vehicles/gamepad_manager.h"
#include "vehicles/shake.h"
#include "world/collision_layers.h"

namespace pursuit::testing {

// What the player does during one frame.
struct Hold {
  std::vector<Key> keys;
  std::vector<Vec2> touches;  // held fingers, in screen pixels
  std::vector<bool> began;    // per finger: it lands this frame
};

class VehicleFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 0.02;

  VehicleFixture() {
    world.AddSystem<PrefsSystem>();
    screen = &world.AddSystem<Screen>(1280, 720);
    world.AddSystem<Input>();
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AudioSystem>(world);
    world.scenes().Register("game", [this](World& w) { BuildScene(w); });
    world.scenes().Register(
        "blankLoader", [](World& w) { w.CreateObject("BlankLoader").AddComponent<BlankLoader>(); });
    world.scenes().Register("splash", [](World& w) { w.CreateObject("Splash"); });
  }

  // The application's managers, as the boot scenes leave them.
  void Boot() {
    world.CreateObject("Managers").AddComponent<GeneralManager>();
    world.CreateObject("Sound").AddComponent<SoundManager>();
    GameObject& driving = world.CreateObject("CarManager");
    driving.AddComponent<CarManager>();
    driving.AddComponent<GamepadManager>();
    Frame();
  }

  // A visual model in the paint layout: one box on a 32x32 texture.
  GameObject& Model(Color main) {
    auto tex = std::make_shared<Texture>(32, 32, main);
    for (int x = 0; x < 8; ++x) {
      for (int y = 16; y < 24; ++y) tex->SetPixel(x, y, {0.1f, 0.2f, 0.3f, 1.f});
    }
    auto mat = MakeMaterial(kWhite);
    mat->mainTexture = tex;
    GameObject& model = world.CreateTemplate("Model");
    GameObject& body = world.CreateObject("Body", &model);
    body.AddComponent<MeshRenderer>(MakeBoxMesh({1.8f, 1.f, 3.8f}), mat);
    return model;
  }

  virtual void BuildScene(World& w) {
    GameObject& ground = w.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    auto& box = ground.AddComponent<BoxCollider>();
    box.center = {0, -0.5f, 0};
    box.size = {4000, 1, 4000};
    GameObject& root = w.CreateObject("GameManager");
    root.SetActive(false);
    auto& gm = root.AddComponent<GameManager>();
    gm.respawn = &w.CreateObject("Respawn");
    GameObject& rig = w.CreateObject("CameraRig");
    gm.cameraRig = &rig.AddComponent<Follower>();
    GameObject& cam = w.CreateObject("Camera", &rig);
    gm.mainCam = &cam.AddComponent<Camera>();
    gm.cameraShake = &cam.AddComponent<Shake>();
    // As the game scene sets them: bombs at the car spare the car.
    gm.weakExplosionMask = gm.strongExplosionMask = kAllLayers & ~LayerBit(kPlayerLayer);
    for (const ObjectRef& t : templates) gm.playerCars.push_back(t);
    root.SetActive(true);
  }

  // `n` car templates (n <= 63) on the given models; made once, before the scene.
  void MakeCars(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject& model = Model({0.2f + 0.01f * i, 0.4f, 0.8f, 1.f});
      model.name = "Car" + std::to_string(i);
      templates.emplace_back(&content::MakePlayerCar(model));
    }
  }

  // Boots, loads the game scene with `cars` templates and starts a run.
  void StartRun(int cars = 1, int carIndex = 0) {
    Boot();
    MakeCars(cars);
    for (int i = 0; i < cars; ++i) general().cars->Find(general().getCarName(i))->unlocked = true;
    general().setCurrentCarIndex(carIndex);
    ASSERT_TRUE(world.LoadSceneNow("game"));
    Frame();
    gm()->GameStart();
    Frame();
  }

  void Frame(const Hold& hold = {}) {
    InputSnapshot snap;
    snap.deltaTime = kDt;
    for (Key k : hold.keys) {
      snap.keysHeld.set(static_cast<size_t>(k));
      if (!held_.test(static_cast<size_t>(k))) snap.keysDown.set(static_cast<size_t>(k));
    }
    held_ = snap.keysHeld;
    snap.touchCount = static_cast<int>(hold.touches.size());
    for (size_t i = 0; i < hold.touches.size(); ++i) {
      Touch& t = snap.touches[i];
      t.id = static_cast<int>(i) + 1;
      t.position = hold.touches[i];
      const bool began = i < hold.began.size() ? hold.began[i] : false;
      t.phase = began ? TouchPhase::Began : TouchPhase::Stationary;
    }
    Input::current()->BeginFrame(snap);
    world.Frame(kDt);
  }
  void Frames(int n, const Hold& hold = {}) {
    for (int i = 0; i < n; ++i) Frame(hold);
  }

  GameManager* gm() { return GameManager::Instance(); }
  GeneralManager& general() { return *GeneralManager::Instance(); }
  CarManager& cm() { return *CarManager::Instance(); }
  GameObject* car() { return gm() ? gm()->player.get() : nullptr; }
  CarCtrl* ctrl() { return car() ? car()->GetComponent<CarCtrl>() : nullptr; }
  Rigidbody* body() { return car() ? car()->GetComponent<Rigidbody>() : nullptr; }
  float bodySpeed() {
    Vec3 v = body()->velocity();
    v.y = 0.f;
    return glm::length(v);
  }

  World world{7};
  Screen* screen = nullptr;
  std::vector<ObjectRef> templates;

 private:
  KeySet held_;
};

inline const Hold kRight{{Key::D}, {}, {}};
inline const Hold kLeft{{Key::A}, {}, {}};
inline const Hold kBrake{{Key::Space}, {}, {}};
inline const Hold kRightBrake{{Key::D, Key::Space}, {}, {}};

}  // namespace pursuit::testing
