#include "content/trophies/trophy_content.h"

#include <array>

#include "content/stages/stage_content.h"
#include "content/trophies/trophy_models.h"
#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_objects.h"
#include "game/artefact_popup.h"
#include "game/guide_arrow.h"
#include "world/trophy_collectible.h"

namespace pursuit::content {

namespace {

// How often each kind of a stage shows, by its place among the stage's kinds:
// the first are common, the last rare.
constexpr std::array<int, 8> kRarityByPlace{30, 25, 20, 15, 12, 10, 8, 5};

// Where the popup's camera and model sit: far under the stage, out of the
// game camera's sight.
constexpr Vec3 kPopupStage{0.f, -400.f, 0.f};

}  // namespace

bool StageHasTrophies(int stage) { return TrophyTypes::countOfStage(stage) > 0; }

GameObject* AddTrophyPickup(World& world, GameObject& tile, Vec3 at, int stage) {
  if (!StageHasTrophies(stage)) return nullptr;
  GameObject& root = world.CreateObject("Trophy", &tile);
  // Wired first: the kind is drawn when it wakes.
  const bool wasActive = root.activeSelf();
  root.SetActive(false);
  // The built-in driver heads for pickups; a trophy is one.
  root.tag = "Pickup";
  root.transform.SetLocalPosition(at);
  auto& trigger = root.AddComponent<SphereCollider>();
  trigger.isTrigger = true;
  trigger.radius = 2.6f;
  trigger.center = {0.f, 1.2f, 0.f};
  auto& pickup = root.AddComponent<TrophyCollectible>();
  const int first = TrophyTypes::firstOfStage(stage);
  for (int i = 0; i < TrophyTypes::countOfStage(stage); ++i) {
    const auto type = static_cast<TrophyType>(first + i);
    pickup.trophies.push_back({TrophyMesh(type), type, kRarityByPlace[static_cast<size_t>(i)]});
  }
  root.AddComponent<GuideArrow>();

  // A glowing plate under the model, so a trophy reads from the high camera.
  GameObject& plate = world.CreateObject("Plate", &root);
  BoxMeshBuilder b;
  b.AddBox({0.f, 0.05f, 0.f}, {4.4f, 0.1f, 4.4f}, Color{1.f, 0.85f, 0.2f, 1.f});
  b.AddBox(BoxPart{{0.f, 0.06f, 0.f},
                   {4.4f, 0.1f, 4.4f},
                   QuatFromEuler({0.f, 45.f, 0.f}),
                   Color{1.f, 0.95f, 0.5f, 1.f}});
  auto& glow = plate.AddComponent<MeshRenderer>(b.Build("TrophyPlate"), MakeMaterial(kWhite));
  glow.castShadows = false;
  glow.sharedMaterial->emissionColor = Color{0.4f, 0.3f, 0.f, 1.f};

  GameObject& container = world.CreateObject("Container", &root);
  container.transform.SetLocalScale(Vec3(1.4f));
  GameObject& model = world.CreateObject("Model", &container);
  model.transform.SetLocalPosition({0.f, 0.3f, 0.f});
  pickup.myMeshFilter = &model.AddComponent<MeshRenderer>(nullptr, MakeMaterial(kWhite));
  pickup.container = &container;
  container.SetActive(false);
  root.SetActive(wasActive);
  return &root;
}

GameObject& MakeTrophyPopup(World& world) {
  GameObject& root = world.CreateObject("TrophyPopup");
  root.SetActive(false);  // wired first; shown when a trophy is found
  auto& popup = root.AddComponent<ArtefactPopup>();

  // Its own camera draws only the popup's layer, over the game's picture.
  GameObject& stage = world.CreateObject("TrophyStage", &root);
  stage.transform.SetPosition(kPopupStage);
  GameObject& camObject = world.CreateObject("TrophyCamera", &stage);
  camObject.transform.SetLocalPosition({0.f, 1.6f, 20.f});
  camObject.transform.SetLocalEulerAngles({0.f, 180.f, 0.f});
  auto& cam = camObject.AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 4.2f;
  cam.depth = 10.f;
  cam.clearFlags = CameraClear::DepthOnly;
  cam.cullingMask = 1u << kTrophyPopupLayer;

  GameObject& rays = world.CreateObject("Rays", &stage);
  rays.SetLayer(kTrophyPopupLayer);
  rays.transform.SetLocalPosition({0.f, 1.4f, -2.f});
  BoxMeshBuilder rb;
  for (int i = 0; i < 12; ++i) {
    rb.AddBox(BoxPart{{0.f, 0.f, 0.f},
                      {0.5f, 14.f, 0.05f},
                      QuatFromEuler({0.f, 0.f, i * 15.f}),
                      i % 2 ? Color{1.f, 0.9f, 0.3f, 0.35f} : Color{1.f, 1.f, 1.f, 0.25f}});
  }
  rays.AddComponent<MeshRenderer>(rb.Build("TrophyRays"), MakeMaterial(kWhite, BlendMode::Additive))
      .castShadows = false;
  popup.jeesusvalot = &rays;

  GameObject& mesh = world.CreateObject("TrophyMesh", &stage);
  mesh.SetLayer(kTrophyPopupLayer);
  mesh.transform.SetLocalEulerAngles({10.f, 20.f, 0.f});
  auto& rend = mesh.AddComponent<MeshRenderer>(nullptr, MakeMaterial(kWhite));
  rend.castShadows = false;
  popup.aMesh = &mesh;
  popup.aRend = &rend;

  // Before the reveal: a spinning gift box.
  GameObject& container = world.CreateObject("Container", &stage);
  container.SetLayer(kTrophyPopupLayer);
  container.transform.SetLocalPosition({0.f, 1.2f, 0.f});
  BoxMeshBuilder gift;
  gift.AddBox({0.f, 0.f, 0.f}, {1.6f, 1.6f, 1.6f}, Color{0.9f, 0.2f, 0.3f, 1.f});
  gift.AddBox({0.f, 0.f, 0.f}, {1.7f, 1.7f, 0.3f}, Color{1.f, 0.85f, 0.2f, 1.f});
  gift.AddBox({0.f, 0.f, 0.f}, {0.3f, 1.7f, 1.7f}, Color{1.f, 0.85f, 0.2f, 1.f});
  container.AddComponent<MeshRenderer>(gift.Build("TrophyGift"), MakeMaterial(kWhite)).castShadows =
      false;
  popup.container = &container;

  // The texts over it, and a tap anywhere closes it (once it may).
  Canvas& canvas = CreateCanvas(world, "TrophyPopupCanvas", CanvasOrientation::Any, {1280, 720});
  canvas.sortOrder = 50;
  canvas.gameObject().SetParent(&root, false);
  GameObject& ui = canvas.gameObject();
  ArtefactPopup* target = &popup;
  Button& tap = MakeButton(
      ui, "TrophyPopupTap", {0.5f, 0.5f}, {0, 0}, {1280, 720}, "",
      [target] { target->ManualDestroy(); }, Color{0.f, 0.f, 0.f, 0.35f}, palette::kText);
  tap.GetComponent<RectTransform>()->Stretch();
  popup.title = &MakeText(ui, "Title", {0.5f, 1.f}, {0, -80}, {900, 100}, "", 80.f, HAlign::Center,
                          palette::kAccent);
  popup.subtitle = &MakeText(ui, "Subtitle", {0.5f, 0.f}, {0, 110}, {900, 80}, "", 56.f);
  popup.aCount = &MakeText(ui, "Count", {0.5f, 0.f}, {0, 50}, {600, 50}, "", 34.f);
  return root;
}

GameObject& MakeGuideArrow(World& world) {
  GameObject& arrow = world.CreateObject("GuideArrow");
  // Ahead of the car's centre, above the roofs of the cars around it.
  BoxMeshBuilder b;
  const Color c{1.f, 0.85f, 0.1f, 1.f};
  b.AddBox({0.f, 4.f, 5.5f}, {0.9f, 0.3f, 2.6f}, c);
  b.AddBox(BoxPart{{-0.55f, 4.f, 6.6f}, {0.5f, 0.3f, 1.9f}, QuatFromEuler({0.f, 40.f, 0.f}), c});
  b.AddBox(BoxPart{{0.55f, 4.f, 6.6f}, {0.5f, 0.3f, 1.9f}, QuatFromEuler({0.f, -40.f, 0.f}), c});
  auto& r = arrow.AddComponent<MeshRenderer>(b.Build("GuideArrow"), MakeMaterial(kWhite));
  r.castShadows = false;
  r.sharedMaterial->emissionColor = Color{0.5f, 0.4f, 0.f, 1.f};
  arrow.SetActive(false);
  return arrow;
}

std::vector<MaterialPtr> UnavailableTrophyMaterials() {
  std::vector<MaterialPtr> mats;
  for (int i = 0; i < StageCount(); ++i) {
    // The stage's accent colour, muted: plain next to the found ones, and still
    // clear of the room's dark wall.
    const Color g = StageLookOf(i).accent;
    auto m =
        MakeMaterial(Color{g.r * 0.55f + 0.08f, g.g * 0.55f + 0.08f, g.b * 0.55f + 0.08f, 1.f});
    m->name = std::string("Unavailable_") + StageLookOf(i).name;
    mats.push_back(std::move(m));
  }
  return mats;
}

}  // namespace pursuit::content
