#include "content/game_scene.h"

#include <memory>
#include <vector>

#include "boot/video_settings.h"
#include "content/cast/skid_marks.h"
#include "content/collision_layers.h"
#include "content/effects/effect_templates.h"
#include "content/game_menus.h"
#include "content/items/item_templates.h"
#include "content/player_cars.h"
#include "content/pursuers/pursuer_templates.h"
#include "content/pursuers/stage_spawners.h"
#include "content/stage_menu.h"
#include "content/stages/stage_builder.h"
#include "content/stages/stage_content.h"
#include "content/template_once.h"
#include "content/trophies/trophy_content.h"
#include "effects/portal_spawner.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effect.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_objects.h"
#include "game/game_manager.h"
#include "game/showroom_spin.h"
#include "game/stage_library.h"
#include "progress/general_manager.h"
#include "services/menu_service_components.h"
#include "setpieces/weather.h"
#include "vehicles/follower.h"
#include "vehicles/shake.h"
#include "world/collision_layers.h"
#include "world/medkit_spawner.h"

namespace pursuit::content {

namespace {

// Where the game camera sits in its rig: pitch in degrees, distance in units.
constexpr float kCameraPitch = 65.f;
constexpr float kCameraDistance = 60.f;

CanvasMenu& MakeCanvas(World& world, const char* name, bool portrait) {
  Canvas& canvas = CreateCanvas(
      world, name, portrait ? CanvasOrientation::Portrait : CanvasOrientation::Landscape,
      portrait ? Vec2{720, 1280} : Vec2{1280, 720});
  auto& menu = canvas.gameObject().AddComponent<CanvasMenu>();
  menu.isPortraitCanvas = portrait;
  BuildMenuPanels(menu, portrait);
  return menu;
}

// The ground the car drives on until the stage's own tiles take over.
void MakeGround(World& world) {
  GameObject& ground = world.CreateObject("Ground");
  BoxMeshBuilder boxes;
  const int n = 12;
  const float tile = 22.f;
  for (int x = -n; x < n; ++x) {
    for (int z = -n; z < n; ++z) {
      const bool light = ((x + z) & 1) == 0;
      const Color c = light ? Color{0.36f, 0.62f, 0.32f} : Color{0.32f, 0.56f, 0.29f};
      boxes.AddBox({(x + 0.5f) * tile, -0.5f, (z + 0.5f) * tile}, {tile, 1.f, tile}, c);
    }
  }
  ground.AddComponent<MeshRenderer>(boxes.Build("Ground"), MakeMaterial(kWhite));
  // One flat box to drive on (layer 8, the ground).
  ground.SetLayer(kGroundLayer);
  auto& floor = ground.AddComponent<BoxCollider>();
  floor.center = {0.f, -0.5f, 0.f};
  floor.size = {2.f * n * tile, 1.f, 2.f * n * tile};
}

// What of the run follows the stage: its spawner group, and the rounds stage is
// played in rounds. Again whenever the stage menu lays another stage.
void FollowStage(World& world, GameManager& gm, int stage) {
  gm.spawners = PursuerSpawners(world, stage);
  gm.SetTimerReset(StagePlaysInRounds(stage));
  gm.SetCoinBasedItems(StageLookOf(stage).coinStage);
}

// The paints the manager hands to parked cars and other copies that want one.
std::vector<TexturePtr> PaintTextures() {
  static constexpr Color kPaints[] = {{0.95f, 0.95f, 0.92f, 1.f}, {0.85f, 0.25f, 0.2f, 1.f},
                                      {0.25f, 0.45f, 0.85f, 1.f}, {0.3f, 0.7f, 0.35f, 1.f},
                                      {0.95f, 0.8f, 0.25f, 1.f},  {0.35f, 0.35f, 0.38f, 1.f}};
  std::vector<TexturePtr> paints;
  for (const Color c : kPaints) {
    auto paint = std::make_shared<Texture>(2, 2, c);
    paint->name = "Paint";
    paints.push_back(std::move(paint));
  }
  return paints;
}

}  // namespace

void BuildGameScene(World& world) {
  GameObject& root = world.CreateObject("GameManager");
  // Wire the manager first; its creation runs when the object wakes below.
  root.SetActive(false);
  auto& gm = root.AddComponent<GameManager>();
  gm.maalit = PaintTextures();
  // The leaderboard times come down once a launch, when the game scene first opens.
  root.AddComponent<ScoreAutoSync>();

  // The rig follows the car; the camera sits above and behind it, looking down.
  GameObject& rigNode = world.CreateObject(kCameraRootName);  // the weather rides on it
  rigNode.transform.SetPosition({0, 2.6f, 0});
  auto& rig = rigNode.AddComponent<Follower>();
  rig.smooth = true;
  gm.cameraRig = &rig;
  GameObject& camera = world.CreateObject("Main Camera", &rigNode);
  camera.tag = "MainCamera";
  camera.transform.SetLocalEulerAngles({kCameraPitch, 0, 0});
  camera.transform.SetLocalPosition(-(camera.transform.localRotation() * kVecForward) *
                                    kCameraDistance);
  gm.cameraShake = &camera.AddComponent<Shake>();
  auto& cam = camera.AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 22.f;
  cam.backgroundColor = {0.22f, 0.42f, 0.24f, 1.f};
  // The trophy popup has a camera of its own.
  cam.cullingMask &= ~(1u << kTrophyPopupLayer);
  gm.mainCam = &cam;
  auto& post = camera.AddComponent<PostEffect>();
  post.profile = std::make_shared<PostProfile>();
  gm.cameraPostProcess = &post;
  camera.AddComponent<PostFxUserSettings>();

  // Each stage puts its own sun in place of this one, by this name.
  GameObject& sun = world.CreateObject("SUNLIGHT");
  sun.transform.SetEulerAngles({55, 30, 0});
  sun.AddComponent<Light>();

  // The selected stage's endless tiles, laid by the stage library that also swaps
  // them from the stage menu; the plain ground only if they cannot be built.
  Ref<GameManager> manager = &gm;
  StageLibrary& library = MakeStageLibrary(world, cam, [&world, manager](int shown) {
    if (GameManager* g = manager.get()) FollowStage(world, *g, shown);
  });
  if (!library.ShowSelected()) {
    MakeGround(world);
    FollowStage(world, gm, library.index);
  }
  gm.respawn = &world.CreateObject("Respawn");
  gm.respawn->transform.SetPosition(StarterSpot(library.index));
  // Skid marks and tyre smoke of every car that slides.
  MakeSkidPooler(world);
  gm.skidSmoke = &MakeSkidSmoke(world);
  // The flash of a solved waypoint loop's marker.
  gm.godMat = MakeMaterial({1.f, 0.85f, 0.2f, 1.f});
  gm.godMat->emissionColor = {1.f, 0.8f, 0.2f, 1.f};
  // The powerup system's pickups: the dropped coin, and medkits for a car on its
  // last hit point.
  gm.item = &TemplateOnce(world, "Coin", [&]() -> GameObject& { return MakeCoin(world); });
  GameObject& medkits = world.CreateObject("MedkitSpawner");
  medkits.SetActive(false);
  medkits.AddComponent<MedkitSpawner>().spawnItem =
      &TemplateOnce(world, "Medkit", [&]() -> GameObject& { return MakeMedkit(world); });
  medkits.SetActive(true);
  for (const ObjectRef& car : PlayerCarTemplates(world)) gm.playerCars.push_back(car);
  // A locked car shows in the car panel as a dark shape of itself.
  gm.naMat = MakeMaterial({0.16f, 0.17f, 0.22f, 1.f});
  gm.naMat->name = "LockedCar";
  // The pursuers: the run's first one, the spawner group, and which layers they meet.
  // (The spawner group follows the stage: FollowStage.)
  gm.enemyCars = FirstPursuers(world);
  // Bombs go off at the car itself (milestones, the bomb powerup): they spare it.
  gm.weakExplosionMask = gm.strongExplosionMask = kAllLayers & ~LayerBit(kPlayerLayer);
  if (PhysicsWorld* physics = PhysicsWorld::Of(world)) SetUpCollisionLayers(*physics);
  // The tricks' objects: one drone called again and again, the chained ball and
  // the beach ball copied when wanted.
  gm.drone = &effects::MakeDrone(world);
  gm.wreckingBall = &TemplateOnce(
      world, "WreckingBall", [&]() -> GameObject& { return effects::MakeWreckingBall(world); });
  gm.beachBall = &TemplateOnce(world, "BeachBall",
                               [&]() -> GameObject& { return effects::MakeBeachBall(world); });
  // The warp zones: two arenas far off the stage, used in turn, and the portals
  // that lead there, opening around the car from 20 s into a run.
  GameObject& obstacleBlast = TemplateOnce(world, "WarpObstacleBlast", [&]() -> GameObject& {
    return effects::MakeExplosionMedium(world);
  });
  for (const auto& [name, at] : {std::pair{"WarpZone0", Vec3{3000.f, 400.f, 3000.f}},
                                 std::pair{"WarpZone1", Vec3{3200.f, 400.f, 3000.f}}}) {
    GameObject& arena = effects::MakeWarpZoneArena(world, name, at, &obstacleBlast);
    // Its walls', items' and car's bodies now, not when it opens in the middle of a run.
    if (PhysicsWorld* physics = PhysicsWorld::Of(world)) physics->Prepare(arena);
    gm.warpZones.emplace_back(&arena);
  }
  GameObject& portals = world.CreateObject("PortalSpawner");
  portals.SetActive(false);
  auto& spawner = portals.AddComponent<PortalSpawner>();
  spawner.portalTemplate = &TemplateOnce(
      world, "WarpPortal", [&]() -> GameObject& { return effects::MakeWarpPortal(world); });
  spawner.startAt = 20;
  portals.SetActive(true);
  root.AddComponent<ShowroomSpin>();
  gm.carsCamera = &world.CreateObject("CarsCamera");
  gm.canvasLandscape = &MakeCanvas(world, "CanvasLandscape", false);
  gm.canvasPortrait = &MakeCanvas(world, "CanvasPortrait", true);
  gm.guideArrow = &MakeGuideArrow(world);
  MakeTrophyPopup(world);
  MakeStagePreviewFrame(world, *gm.canvasLandscape);
  MakeStagePreviewFrame(world, *gm.canvasPortrait);
  root.SetActive(true);
}

}  // namespace pursuit::content
