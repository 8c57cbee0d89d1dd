/*
 * Turns bare car models into drivable player cars and keeps one template per car number.
 * PlayerCarTemplates first looks for a holder object from an earlier call; failing that, it builds
 * each model and passes it through MakePlayerCar, which adds physics, control, damage, skid marks
 * and the jump shadow. Components are wired to each other by pointers within the same car.
 */
#include "content/player_cars.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/cars/car_model_builder.h"
#include "content/cars/car_model_info.h"
#include "content/cast/skid_marks.h"
#include "effects/auto_jump.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "progress/zq_data.h"
#include "setpieces/movers.h"
#include "vehicles/car_ctrl.h"
#include "vehicles/my_collision.h"
#include "vehicles/tilt_tires.h"

namespace pursuit::content {
namespace {

// Keeps the templates for the application's lifetime.
class PlayerCarCache : public Cloneable<PlayerCarCache> {
 public:
  std::vector<ObjectRef> cars;
};

}  // namespace

// Changes `model` in place and returns that same object, so pass a model that has not been through
// here before, or its components are added twice.
GameObject& MakePlayerCar(GameObject& model) {
  GameObject& car = model;
  car.tag = "Player";
  car.SetLayerRecursively(kPlayerLayer);
  auto& rb = car.AddComponent<Rigidbody>();
  rb.mass = 1.f;
  rb.angularDrag = 0.05f;
  // Velocity-driven: contacts must not tip it over.
  rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  auto& box = car.AddComponent<BoxCollider>();
  auto& ctrl = car.AddComponent<CarCtrl>();
  ctrl.rb = &rb;
  if (const CarModelInfo* info = car.GetComponent<CarModelInfo>()) {
    box.center = info->colliderCenter;
    box.size = info->colliderSize;
    ctrl.carBody = info->body;
    for (const ObjectRef& wheel : info->frontWheels) {
      if (GameObject* w = wheel.get()) w->AddComponent<TiltTires>().myCtrl = &ctrl;
    }
    // Marks under the rear axle while it slides; a hovering car leaves none.
    if (!info->hovers && !info->wheelPositions.empty()) {
      // Finds the rear axle as the smallest hub z, then the widest hub on it. With hubs at z 1.3
      // and -1.2 and x of 0.8 either side, rearZ is -1.2 and halfWidth 0.8; the 0.05 margin admits
      // hubs slightly out of line.
      float rearZ = info->wheelPositions.front().z, halfWidth = 0.f;
      for (const Vec3& hub : info->wheelPositions) rearZ = std::min(rearZ, hub.z);
      for (const Vec3& hub : info->wheelPositions) {
        if (hub.z < rearZ + 0.05f) halfWidth = std::max(halfWidth, std::abs(hub.x));
      }
      AddRearSkidmarkers(car.world(), car, halfWidth, rearZ);
    }
  } else {
    // A model without CarModelInfo gets a stock box, its underside at 0.75 - 0.65 = 0.1, and no
    // tilting wheels or skid marks.
    box.center = {0.f, 0.75f, 0.f};
    box.size = {1.8f, 1.3f, 3.8f};
    if (!car.children().empty()) ctrl.carBody = car.children().front();
  }
  // Hit points and the wreck; the wreck of this car ends the run.
  auto& damage = car.AddComponent<MyCollision>();
  damage.isPlayer = true;
  damage.countCrash = false;
  // Only pursuers hurt the car (and whatever sits on the always-hurting layer).
  damage.mask = LayerBit(kPursuerLayer);
  std::vector<MeshRenderer*> parts;
  // Gathered before the jump shadow is created, which keeps that patch out of the paintable parts.
  car.GetComponentsInChildren(parts, true);
  for (MeshRenderer* part : parts) damage.paintable.emplace_back(part);
  car.AddComponent<PlayerDeath>();
  auto& jumper = car.AddComponent<AutoJump>();
  GameObject& shadow = car.world().CreateObject("JumpShadow", &car);
  shadow.SetActive(false);
  BoxMeshBuilder patch;
  patch.AddBox({0.f, 0.f, 0.f}, {2.4f, 0.02f, 4.4f}, {0.f, 0.f, 0.f, 0.5f});
  auto& shade = shadow.AddComponent<MeshRenderer>(patch.Build("JumpShadow"),
                                                  MakeMaterial(kWhite, BlendMode::Transparent));
  shade.castShadows = false;
  jumper.shadow = &shadow;
  // Blinks when it comes in as the next car of a round.
  car.AddComponent<Blinky>();
  return car;
}

const std::vector<ObjectRef>& PlayerCarTemplates(World& world) {
  GameObject* holder = world.Find("PlayerCarTemplates", true);
  // The returned reference points into the holder's component, so it is good only while the holder
  // lives. List order is car number: cars[i] comes from BuildCarModel(world, i).
  if (PlayerCarCache* cache = holder ? holder->GetComponent<PlayerCarCache>() : nullptr) {
    return cache->cars;
  }
  GameObject& root = world.CreateObject("PlayerCarTemplates");
  root.DontDestroyOnLoad();
  auto& cache = root.AddComponent<PlayerCarCache>();
  for (int i = 0; i < ZQData::kCarCount; ++i) {
    cache.cars.emplace_back(&MakePlayerCar(BuildCarModel(world, i)));
  }
  return cache.cars;
}

}  // namespace pursuit::content
