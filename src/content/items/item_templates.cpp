#include "content/items/item_templates.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "world/bonus_artefact.h"
#include "world/coin.h"
#include "world/collision_layers.h"
#include "world/medkit.h"
#include "world/replace_with_item.h"

namespace pursuit::content {

namespace {

constexpr Color kGold{1.f, 0.78f, 0.1f, 1.f};
constexpr Color kGoldDark{0.78f, 0.5f, 0.05f, 1.f};
constexpr Color kShine{1.f, 0.98f, 0.75f, 1.f};

MaterialPtr Plain() {
  static MaterialPtr m = MakeMaterial(kWhite);
  return m;
}

// A disc of boxes standing upright in the x-y plane, `r` in radius.
void AddDisc(BoxMeshBuilder& b, Vec3 centre, float r, float thickness, Color c) {
  constexpr int kRows = 9;
  const float h = 2.f * r / kRows;
  for (int i = 0; i < kRows; ++i) {
    const float y = -r + h * (static_cast<float>(i) + 0.5f);
    const float w = 2.f * std::sqrt(std::max(r * r - y * y, 0.f));
    b.AddBox(centre + Vec3{0.f, y, 0.f}, {w, h * 1.02f, thickness}, c);
  }
}

MeshPtr CoinMesh() {
  static MeshPtr mesh = [] {
    BoxMeshBuilder b;
    const Vec3 c{0.f, 1.4f, 0.f};
    AddDisc(b, c, 1.1f, 0.28f, kGoldDark);  // the rim
    AddDisc(b, c, 0.85f, 0.36f, kGold);     // the raised face
    // A bright stripe across the face catches the light as it turns.
    b.AddBox(BoxPart{c + Vec3{-0.15f, 0.15f, 0.f},
                     {0.22f, 1.1f, 0.4f},
                     QuatFromEuler({0.f, 0.f, 35.f}),
                     kShine});
    return b.Build("Coin");
  }();
  return mesh;
}

// The kinematic body and the trigger of a pickup that moves by itself.
void MakeTouchable(GameObject& go, float radius, float height) {
  go.SetLayer(kPulledLayer);  // drawn in by the near zone; triggers push nothing
  auto& rb = go.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
  auto& trigger = go.AddComponent<SphereCollider>();
  trigger.isTrigger = true;
  trigger.radius = radius;
  trigger.center = {0.f, height, 0.f};
}

// A ring of gold light on the ground under the coin: it reads from above
// whichever way the coin is turned.
MeshPtr HaloMesh() {
  static MeshPtr mesh = [] {
    BoxMeshBuilder b;
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * 30.f;
      const Vec3 at{std::cos(glm::radians(a)) * 1.5f, 0.06f, std::sin(glm::radians(a)) * 1.5f};
      b.AddBox(BoxPart{at,
                       {0.75f, 0.05f, 0.25f},
                       QuatFromEuler({0.f, 90.f - a, 0.f}),
                       Color{1.f, 0.9f, 0.4f, 1.f}});
    }
    return b.Build("CoinHalo");
  }();
  return mesh;
}

void CoinParts(World& world, GameObject& go, bool wander, bool trackable) {
  // The first child is the mesh the coin spins and blinks.
  GameObject& mesh = world.CreateObject("CoinMesh", &go);
  mesh.AddComponent<MeshRenderer>(CoinMesh(), Plain());
  GameObject& halo = world.CreateObject("CoinHalo", &go);
  halo.AddComponent<MeshRenderer>(HaloMesh(), Plain()).castShadows = false;
  MakeTouchable(go, 1.8f, 1.2f);
  auto& coin = go.AddComponent<Coin>();
  coin.doWander = wander;
  coin.trackable = trackable;
}

}  // namespace

GameObject& MakeCoin(World& world, bool wander, bool trackable) {
  GameObject& go = world.CreateTemplate(wander ? "WanderingCoin" : "Coin");
  go.SetActive(false);
  CoinParts(world, go, wander, trackable);
  return go;
}

GameObject& AddStageCoin(World& world, GameObject& parent, float x, float z) {
  GameObject& go = world.CreateObject("StageCoin", &parent);
  go.transform.SetLocalPosition({x, 0.f, z});
  CoinParts(world, go, true, true);
  return go;
}

GameObject& AddHomingPickup(World& world, GameObject& parent, float x, float z) {
  GameObject& go = world.CreateObject("HomingPickup", &parent);
  go.transform.SetLocalPosition({x, 0.f, z});
  GameObject& mesh = world.CreateObject("HomingMesh", &go);
  BoxMeshBuilder b;
  // A magenta gem turned on its corner, with a gold band: nothing else looks like it.
  const Vec3 c{0.f, 1.5f, 0.f};
  b.AddBox(
      BoxPart{c, {1.3f, 1.3f, 1.3f}, QuatFromEuler({45.f, 45.f, 0.f}), {1.f, 0.2f, 0.8f, 1.f}});
  b.AddBox(BoxPart{c, {1.6f, 0.3f, 1.6f}, QuatFromEuler({0.f, 45.f, 0.f}), kGold});
  mesh.AddComponent<MeshRenderer>(b.Build("HomingPickup"), Plain());
  MakeTouchable(go, 1.8f, 1.2f);
  go.AddComponent<BonusArtefact>();
  return go;
}

GameObject& MakeMedkit(World& world) {
  GameObject& go = world.CreateTemplate("Medkit");
  go.SetActive(false);
  GameObject& mesh = world.CreateObject("MedkitMesh", &go);
  mesh.transform.SetLocalPosition({0.f, -0.6f, 0.f});  // placed 1 unit up: rests on the ground
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.6f, 0.f}, {1.8f, 1.2f, 1.4f}, kWhite);
  const Color red{0.9f, 0.1f, 0.12f, 1.f};
  b.AddBox({0.f, 1.22f, 0.f}, {1.1f, 0.06f, 0.35f}, red);
  b.AddBox({0.f, 1.22f, 0.f}, {0.35f, 0.06f, 1.1f}, red);
  b.AddBox({0.f, 0.6f, 0.71f}, {0.9f, 0.3f, 0.04f}, red);
  mesh.AddComponent<MeshRenderer>(b.Build("Medkit"), Plain());
  MakeTouchable(go, 1.8f, 0.f);
  go.AddComponent<Medkit>();
  return go;
}

GameObject& AddItemCrate(World& world, GameObject& parent, float x, float z) {
  GameObject& go = world.CreateObject("ItemCrate", &parent);
  go.transform.SetLocalPosition({x, 0.f, z});
  go.SetLayer(kPulledLayer);  // drawn in by the near zone; triggers push nothing
  GameObject& crate = world.CreateObject("Crate", &go);
  BoxMeshBuilder b;
  const Color blue{0.15f, 0.45f, 0.95f, 1.f};
  b.AddBox({0.f, 0.8f, 0.f}, {1.6f, 1.6f, 1.6f}, blue);
  for (float y : {0.15f, 1.45f}) b.AddBox({0.f, y, 0.f}, {1.66f, 0.2f, 1.66f}, kGold);
  // A coin on the lid says what is inside.
  b.AddBox({0.f, 1.64f, 0.f}, {0.8f, 0.06f, 0.8f}, kGold);
  b.AddBox({0.f, 1.68f, 0.f}, {0.5f, 0.06f, 0.5f}, kShine);
  crate.AddComponent<MeshRenderer>(b.Build("ItemCrate"), Plain());
  auto& trigger = go.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.center = {0.f, 0.8f, 0.f};
  trigger.size = {2.2f, 1.6f, 2.2f};
  go.AddComponent<ReplaceWithItem>().replaceable = &crate;
  return go;
}

}  // namespace pursuit::content
