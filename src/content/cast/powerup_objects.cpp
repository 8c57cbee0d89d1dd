#include "content/cast/powerup_objects.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "vehicles/car_extras.h"
#include "vehicles/player_clone.h"
#include "world/destroy_delay_paused.h"

namespace pursuit::content {

namespace {
// How long a puddle lies on the road before it dries up (seconds of real time).
constexpr float kPuddleLife = 8.f;
}  // namespace

GameObject& MakeCloneMaker(World& world) {
  GameObject& go = world.CreateTemplate("CloneMaker");
  go.AddComponent<MakeCloneCar>().autoSpawn = true;
  return go;
}

GameObject& MakeGluePuddle(World& world) {
  GameObject& go = world.CreateTemplate("GluePuddle");
  auto& box = go.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.center = {0.f, 0.75f, 0.f};
  box.size = {5.f, 1.5f, 5.f};
  BoxMeshBuilder b;
  // Amber with a paler shine: a pale glue was lost on white roads and snow.
  const Color glue{0.98f, 0.72f, 0.1f, 1.f}, shine{1.f, 0.88f, 0.45f, 1.f};
  b.AddBox({0.f, 0.03f, 0.f}, {4.6f, 0.06f, 3.8f}, glue);
  b.AddBox({0.8f, 0.04f, 1.6f}, {2.2f, 0.06f, 2.f}, glue);
  b.AddBox({-1.5f, 0.04f, -1.2f}, {1.8f, 0.06f, 2.2f}, glue);
  b.AddBox({-0.6f, 0.07f, 0.4f}, {1.2f, 0.02f, 0.5f}, shine);
  auto& r = go.AddComponent<MeshRenderer>(b.Build("GluePuddle"), MakeMaterial(kWhite));
  r.castShadows = false;
  go.AddComponent<Glue>();
  go.AddComponent<DestroyDelayPaused>().delay = kPuddleLife;
  return go;
}

}  // namespace pursuit::content
