#pragma once
// A small world for the powerup effects: the game scene of the flow tests with
// physics, flat ground, the effect pools and fire manager of the real game, a
// player's car standing still at the origin, and a ring of pursuers around it,
// each registered with the game manager as a spawned one would be.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/collision_layers.h"
#include "content/effects/effect_templates.h"
#include "effects/fire_manager.h"
#include "enemies/cop_ai.h"
#include "enemies/track_my_activity.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/prefs.h"
#include "game/bonus_item.h"
#include "game_scene_fixture.h"
#include "support/run_state_access.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit::testing {

class EffectsFixture : public GameSceneFixture {
 public:
  void SetUp() override {
    content::SetUpCollisionLayers(world.AddSystem<PhysicsWorld>());
    StartRun();
    Prefs::SetInt("TutorialCount", 5);  // no guide, no slow motion at a pick
    content::CreatePoolManager(world);
    GameObject& ground = world.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    auto& box = ground.AddComponent<BoxCollider>();
    box.center = {0.f, -0.5f, 0.f};
    box.size = {600.f, 1.f, 600.f};
    car = &MakeCar("PlayerCar", kPlayerLayer, {0.f, 0.f, 0.f});
    car->tag = "Player";
    gm()->player = car;
    gm()->playerRb = car->GetComponent<Rigidbody>();
    carMat = car->GetComponentInChildren<MeshRenderer>()->sharedMaterial;
    Frame();
  }

  // A car body: a box that the physics and the blasts see, with hit points.
  GameObject& MakeCar(const char* name, int layer, Vec3 at) {
    GameObject& go = world.CreateObject(name);
    go.SetActive(false);
    go.SetLayer(layer);
    go.transform.SetPosition(at);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.useGravity = false;
    auto& box = go.AddComponent<BoxCollider>();
    box.center = {0.f, 0.8f, 0.f};
    box.size = {2.f, 1.6f, 4.f};
    BoxMeshBuilder b;
    b.AddBox({0.f, 0.8f, 0.f}, {2.f, 1.6f, 4.f}, kWhite);
    auto& body = go.AddComponent<MeshRenderer>(b.Build(name), MakeMaterial(kWhite));
    auto& damage = go.AddComponent<MyCollision>();
    damage.paintable.emplace_back(&body);
    damage.isPlayer = layer == kPlayerLayer;
    // Cars take damage from cars and props, not from the ground they stand on.
    damage.mask = kAllLayers & ~LayerBit(kGroundLayer);
    damage.hitpoints = damage.isPlayer ? 1000 : 1;
    go.SetActive(true);
    return go;
  }

  // `count` pursuers on a circle of `radius` around the car, nose to it.
  void MakeRing(int count, float radius) {
    for (int i = 0; i < count; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      GameObject& p =
          MakeCar("Pursuer", kPursuerLayer, {std::sin(a) * radius, 0.f, std::cos(a) * radius});
      p.tag = "Enemy";
      // Steering is not what these tests look at: the controller stays off.
      p.AddComponent<CopAI>().SetEnabled(false);
      // Signs it in with the game manager while it is active, as spawned ones do.
      p.AddComponent<TrackMyActivity>();
      ring.emplace_back(&p);
    }
  }

  int Standing() const {
    int n = 0;
    for (const ObjectRef& r : ring) n += r && r->activeInHierarchy() ? 1 : 0;
    return n;
  }

  // Fires powerup `index` as the use input does, with it carried.
  void Fire(int index) {
    RunState& state = EditRun(*gm());
    state.itemList = MakeItemTable(gm()->bulletTimeScale);
    state.currentItem = index;  // the unshuffled table is in number order
    state.itemPicked = true;
    gm()->ItemActivated();
  }

  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.f))); }

  GameObject* car = nullptr;
  MaterialPtr carMat;
  std::vector<ObjectRef> ring;
};

}  // namespace pursuit::testing
