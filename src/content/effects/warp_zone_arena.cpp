// The warp zones' scene objects: the portal that opens on the stage, and the
// arenas, each a walled square of 6 x 6 tiles far above the stage with its own
// camera, the small car, the items to touch, the obstacle kinds, the time bar
// and the countdown text.
#include "content/effects/effect_parts.h"
#include "content/effects/effect_templates.h"
#include "content/template_once.h"
#include "content/ui_kit.h"
#include "effects/spin.h"
#include "effects/warp_player_ctrl.h"
#include "effects/warp_zone_ctrl.h"
#include "effects/warp_zone_item.h"
#include "effects/warp_zone_portal.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_objects.h"
#include "world/collision_layers.h"

namespace pursuit::content::effects {

namespace {

constexpr float kWallHeight = 2.f, kWallThickness = 1.f;
constexpr int kItemCount = 5;
constexpr Color kTileA{0.16f, 0.10f, 0.32f}, kTileB{0.22f, 0.14f, 0.42f};
constexpr Color kWall{0.0f, 0.85f, 1.f}, kItem{1.f, 0.88f, 0.15f}, kRare{1.f, 0.3f, 0.9f};

MeshRenderer& Mesh(GameObject& go, MeshPtr mesh) {
  auto& mr = go.AddComponent<MeshRenderer>(std::move(mesh), MakeMaterial(kWhite));
  mr.castShadows = false;
  return mr;
}

GameObject& Box(World& world, const char* name, GameObject& parent, Vec3 at, Vec3 size, Color c,
                bool solid) {
  GameObject& go = world.CreateObject(name, &parent);
  go.transform.SetLocalPosition(at);
  Mesh(go, MakeBoxMesh(size, c));
  if (solid) go.AddComponent<BoxCollider>().size = size;
  return go;
}

GameObject& Item(World& world, const char* name, GameObject& arena, WarpZoneCtrl& ctrl,
                 GameObject& car, Color c) {
  GameObject& go = world.CreateObject(name, &arena);
  // A ball as wide as its trigger over a ring on the floor, so each reads from
  // the far side of the arena.
  Mesh(go, BallOfBoxes(1.3f, c));
  GameObject& ring = world.CreateObject("Ring", &go);
  ring.transform.SetLocalPosition({0.f, -1.1f, 0.f});
  Mesh(ring, RingOfBoxes(2.4f, 12, 0.4f, c));
  auto& trigger = go.AddComponent<SphereCollider>();
  trigger.radius = 1.4f;
  trigger.isTrigger = true;
  go.AddComponent<Spin>().degreesPerSecond = 90.f;
  auto& item = go.AddComponent<WarpZoneItem>();
  item.player = &car;
  item.master = &ctrl;
  return go;
}

GameObject& MakeObstacleKind(World& world, const char* name, Vec3 size, Color c) {
  GameObject& t = world.CreateTemplate(name);
  // Standing on the floor, the mesh like its collider.
  BoxMeshBuilder b;
  b.AddBox({0.f, size.y * 0.5f, 0.f}, size, c);
  Mesh(t, b.Build(name));
  auto& box = t.AddComponent<BoxCollider>();
  box.size = size;
  box.center = {0.f, size.y * 0.5f, 0.f};
  return t;
}

// Made once per world: both arenas, and every load of the game scene, share them.
GameObject& ObstacleKind(World& world, const char* name, Vec3 size, Color c) {
  return TemplateOnce(world, name,
                      [&]() -> GameObject& { return MakeObstacleKind(world, name, size, c); });
}

}  // namespace

GameObject& MakeWarpPortal(World& world) {
  GameObject& go = world.CreateTemplate("WarpPortal");
  go.SetActive(false);
  Mesh(go, RingOfBoxes(3.f, 14, 0.6f, {0.3f, 0.9f, 1.f}));
  GameObject& core = world.CreateObject("PortalCore", &go);
  core.transform.SetLocalPosition({0.f, 0.05f, 0.f});
  Mesh(core, MakeBoxMesh({3.6f, 0.1f, 3.6f}, {0.55f, 0.2f, 1.f}));
  core.AddComponent<Spin>().degreesPerSecond = 60.f;
  auto& trigger = go.AddComponent<SphereCollider>();
  trigger.radius = 3.f;
  trigger.center = {0.f, 1.f, 0.f};
  trigger.isTrigger = true;
  go.AddComponent<WarpZonePortal>();
  return go;
}

GameObject& MakeWarpZoneArena(World& world, const char* name, Vec3 origin, GameObject* explosion) {
  GameObject& root = world.CreateObject(name);
  root.SetActive(false);
  root.transform.SetPosition(origin);
  auto& ctrl = root.AddComponent<WarpZoneCtrl>();
  const float half = ctrl.gridSize * 0.5f;

  // Floor tiles: plain meshes, laid out by the arena when it first opens.
  const int cells = ctrl.gridColumns * ctrl.gridColumns;
  MeshPtr tiles[2] = {MakeBoxMesh({0.96f, 0.02f, 0.96f}, kTileA),
                      MakeBoxMesh({0.96f, 0.02f, 0.96f}, kTileB)};
  for (int i = 0; i < cells; ++i) {
    GameObject& tile = world.CreateObject("WarpTile", &root);
    const int column = i / ctrl.gridColumns, row = i % ctrl.gridColumns;
    Mesh(tile, tiles[(column + row) % 2]);
    ctrl.gridPieces.emplace_back(&tile);
  }
  // The walls: touching one is a crash like an obstacle.
  const float reach = half + kWallThickness * 0.5f;
  const float length = ctrl.gridSize + 2.f * kWallThickness;
  Box(world, "WarpWallN", root, {0.f, kWallHeight * 0.5f, reach},
      {length, kWallHeight, kWallThickness}, kWall, true);
  Box(world, "WarpWallS", root, {0.f, kWallHeight * 0.5f, -reach},
      {length, kWallHeight, kWallThickness}, kWall, true);
  Box(world, "WarpWallE", root, {reach, kWallHeight * 0.5f, 0.f},
      {kWallThickness, kWallHeight, length}, kWall, true);
  Box(world, "WarpWallW", root, {-reach, kWallHeight * 0.5f, 0.f},
      {kWallThickness, kWallHeight, length}, kWall, true);

  // The small car: no gravity and no tipping, so only walls and obstacles touch it.
  GameObject& car = world.CreateObject("WarpCar", &root);
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.55f, 0.f}, {2.2f, 0.8f, 3.6f}, {1.f, 0.45f, 0.05f});
  b.AddBox({0.f, 1.15f, -0.3f}, {1.8f, 0.5f, 1.8f}, {0.95f, 0.95f, 1.f});
  // Headlights, so the way it faces shows from above.
  b.AddBox({0.65f, 0.7f, 1.75f}, {0.5f, 0.3f, 0.2f}, {1.f, 1.f, 0.6f});
  b.AddBox({-0.65f, 0.7f, 1.75f}, {0.5f, 0.3f, 0.2f}, {1.f, 1.f, 0.6f});
  Mesh(car, b.Build("WarpCar"));
  auto& rb = car.AddComponent<Rigidbody>();
  rb.useGravity = false;
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  auto& body = car.AddComponent<BoxCollider>();
  body.center = {0.f, 0.75f, 0.f};
  body.size = {2.2f, 1.1f, 3.6f};
  car.AddComponent<WarpPlayerCtrl>();
  ctrl.player = &car;

  static const char* const kItemNames[kItemCount] = {"WarpItem0", "WarpItem1", "WarpItem2",
                                                     "WarpItem3", "WarpItem4"};
  for (const char* item : kItemNames)
    ctrl.warpItems.emplace_back(&Item(world, item, root, ctrl, car, kItem));
  ctrl.rareItems[0] = &Item(world, "WarpRareItem0", root, ctrl, car, kRare);
  ctrl.rareItems[1] = &Item(world, "WarpRareItem1", root, ctrl, car, {0.3f, 1.f, 0.4f});
  ctrl.itemOffset = 1.2f;
  ctrl.obstacleOffset = 0.f;
  ctrl.obstacleTemplates.emplace_back(
      &ObstacleKind(world, "WarpBlock", {5.f, 2.f, 5.f}, {0.9f, 0.15f, 0.3f}));
  ctrl.obstacleTemplates.emplace_back(
      &ObstacleKind(world, "WarpPillar", {2.5f, 3.f, 2.5f}, {1.f, 0.25f, 0.35f}));
  ctrl.obstacleTemplates.emplace_back(
      &ObstacleKind(world, "WarpBar", {8.f, 1.5f, 2.f}, {0.85f, 0.1f, 0.6f}));
  ctrl.explosionTemplate = explosion;

  // The time bar along the top edge, shrinking towards its middle over a dark
  // track of its full length, so what is left of the time shows against it.
  Box(world, "WarpTimeTrack", root, {0.f, 0.3f, half + 4.f}, {40.8f, 0.1f, 3.f},
      {0.22f, 0.18f, 0.4f}, false);
  GameObject& bar = Box(world, "WarpTimeBar", root, {0.f, 0.5f, half + 4.f}, {40.f, 0.2f, 2.2f},
                        {1.f, 0.92f, 0.02f}, false);
  ctrl.timeBar = &bar;
  ctrl.timeBarRend = bar.GetComponent<MeshRenderer>();

  // Its own camera, straight down onto the square, drawn over the chase's view.
  GameObject& camObject = world.CreateObject("WarpCamera", &root);
  camObject.transform.SetLocalPosition({0.f, 60.f, 2.f});
  camObject.transform.SetEulerAngles({90.f, 0.f, 0.f});
  auto& cam = camObject.AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 37.f;
  cam.depth = 5.f;
  cam.farClipPlane = 120.f;
  cam.backgroundColor = {0.05f, 0.02f, 0.12f, 1.f};
  ctrl.warpCam = &cam;

  // The countdown and the verdict, in the middle of the screen.
  GameObject& canvasObject = world.CreateObject("WarpCanvas", &root);
  canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<Canvas>();
  ctrl.countdown =
      &MakeText(canvasObject, "WarpMessage", {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 200.f}, "", 110.f);
  return root;
}

}  // namespace pursuit::content::effects
