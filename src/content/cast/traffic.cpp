/*
 * Builds the civilian car template on the first request and returns the same one afterwards. The
 * reference is kept in a TrafficCache on a holder object that survives scene loads and is found
 * again by name. The template carries one body per paint colour, and its TrafficPaint component
 * leaves a single body showing when it awakes.
 */
#include "content/cast/traffic.h"

#include <array>
#include <string>
#include <vector>

#include "enemies/traffic_car.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "vehicles/car_extras.h"
#include "world/collision_layers.h"

namespace pursuit::content {

namespace {

// Civilian paint: no lamps, no stripes, so a passing car never reads as police.
constexpr std::array<Color, 5> kPaints{{{0.93f, 0.77f, 0.2f, 1.f},
                                        {0.25f, 0.55f, 0.85f, 1.f},
                                        {0.55f, 0.8f, 0.35f, 1.f},
                                        {0.85f, 0.45f, 0.65f, 1.f},
                                        {0.92f, 0.92f, 0.88f, 1.f}}};

MeshPtr TrafficBody(Color paint) {
  BoxMeshBuilder b;
  const Color glass{0.2f, 0.25f, 0.3f, 1.f};
  const Color tyre{0.1f, 0.1f, 0.1f, 1.f};
  b.AddBox({0.f, 0.6f, 0.f}, {1.9f, 0.7f, 4.2f}, paint);
  b.AddBox({0.f, 1.2f, -0.2f}, {1.6f, 0.55f, 2.2f}, glass);
  b.AddBox({0.f, 1.5f, -0.2f}, {1.65f, 0.08f, 2.f}, paint);
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-1.35f, 1.35f}) b.AddBox({x, 0.35f, z}, {0.3f, 0.7f, 0.7f}, tyre);
  }
  // The body ends at z 2.1 and these pale boxes reach 2.135, so they stand out from the paint
  // instead of lying flush with it.
  b.AddBox({-0.6f, 0.65f, 2.11f}, {0.35f, 0.2f, 0.05f}, {1.f, 0.97f, 0.8f, 1.f});
  b.AddBox({0.6f, 0.65f, 2.11f}, {0.35f, 0.2f, 0.05f}, {1.f, 0.97f, 0.8f, 1.f});
  return b.Build("TrafficCar");
}

// Keeps one of its paint bodies, drawn when the car starts its trip.
class TrafficPaint : public Cloneable<TrafficPaint> {
 public:
  std::vector<ObjectRef> bodies;
  void Awake() override {
    if (bodies.empty()) return;
    // Relies on Range leaving out its upper end: five bodies must give 0 to 4, as a 5 would match
    // none and hide the whole car.
    const int keep = world().random().Range(0, static_cast<int>(bodies.size()));
    for (size_t i = 0; i < bodies.size(); ++i) SetActive(bodies[i], static_cast<int>(i) == keep);
  }
  // Points a copy at its own bodies; otherwise its Awake would switch those of the template.
  void RemapRefs(RefRemap& remap) override { remap(bodies); }
};

class TrafficCache : public Cloneable<TrafficCache> {
 public:
  ObjectRef car;
};

GameObject& MakeTrafficCar(World& world) {
  GameObject& root = world.CreateTemplate("TrafficCar");
  // Pursuers crash into it and it hurts the player's car: on the pursuers' layer.
  root.SetLayer(kPursuerLayer);
  auto& rb = root.AddComponent<Rigidbody>();
  // Kinematic, so neither forces nor crashes push the car; its movement has to come from code.
  rb.isKinematic = true;
  rb.useGravity = false;
  auto& box = root.AddComponent<BoxCollider>();
  box.center = {0.f, 0.8f, 0.f};
  box.size = {1.9f, 1.5f, 4.2f};
  auto& paint = root.AddComponent<TrafficPaint>();
  for (size_t i = 0; i < kPaints.size(); ++i) {
    GameObject& body = world.CreateObject("Paint" + std::to_string(i), &root);
    body.AddComponent<MeshRenderer>(TrafficBody(kPaints[i]), MakeMaterial(kWhite));
    paint.bodies.emplace_back(&body);
  }
  root.AddComponent<TrafficCar>();
  // Godmode and amok let the player's car through the traffic.
  root.AddComponent<GhostLayer>();
  // The SetLayer call above ran before the paint bodies existed, so the layer is set again for the
  // whole hierarchy.
  root.SetLayerRecursively(kPursuerLayer);
  return root;
}

}  // namespace

GameObject& TrafficCarTemplate(World& world) {
  GameObject* holder = world.Find("TrafficTemplates", true);
  // A missing holder, a holder without a cache and a reference whose car is gone all fall through
  // to building a new template.
  if (TrafficCache* cache = holder ? holder->GetComponent<TrafficCache>() : nullptr) {
    if (GameObject* car = cache->car.get()) return *car;
  }
  GameObject& root = world.CreateObject("TrafficTemplates");
  root.DontDestroyOnLoad();
  auto& cache = root.AddComponent<TrafficCache>();
  GameObject& car = MakeTrafficCar(world);
  cache.car = &car;
  return car;
}

}  // namespace pursuit::content
