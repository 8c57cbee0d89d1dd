#include "content/trophy_room_scene.h"

#include <string>

#include "content/trophies/trophy_models.h"
#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/collection_grid.h"
#include "game/trophy_room_mesh.h"
#include "game/trophy_room_ui.h"
#include "progress/trophy_manager.h"

namespace pursuit::content {

namespace {

// The room looks along -x at the grid on the plane x = 0; +z is to the right.
constexpr float kCameraX = 60.f;
// The grid sits a little low, under the room's heading.
constexpr float kGridY = -2.4f;
constexpr float kPadding = 6.f;
constexpr float kModelScale = 1.6f;
// Where a chosen model turns, in front of the grid and of the backdrop.
constexpr Vec3 kFront{30.f, 0.f, 0.f};

std::string FoundText() {
  const TrophyManager* trophies = TrophyManager::Instance();
  if (!trophies) return "FOUND: 0/50";
  return "FOUND: " + std::to_string(trophies->howManyDifferentFound()) + "/" +
         std::to_string(trophies->howManyDifferentAvailable());
}

// A frame on the plane of the grid, around one model.
MeshPtr HighlightMesh() {
  BoxMeshBuilder b;
  const float h = kPadding * 0.5f - 0.2f, w = 0.35f;
  const Color c{1.f, 0.85f, 0.1f, 1.f};
  b.AddBox({0.f, h, 0.f}, {0.1f, w, 2.f * h}, c);
  b.AddBox({0.f, -h, 0.f}, {0.1f, w, 2.f * h}, c);
  b.AddBox({0.f, 0.f, h}, {0.1f, 2.f * h, w}, c);
  b.AddBox({0.f, 0.f, -h}, {0.1f, 2.f * h, w}, c);
  return b.Build("TrophyHighlight");
}

}  // namespace

void BuildTrophyRoomScene(World& world) {
  GameObject& root = world.CreateObject("TrophyRoom");
  root.SetActive(false);  // wired first, woken after
  auto& room = root.AddComponent<TrophyRoomUI>();

  GameObject& camObject = world.CreateObject("RoomCamera");
  camObject.transform.SetPosition({kCameraX, 0.f, 0.f});
  camObject.transform.SetEulerAngles({0.f, -90.f, 0.f});
  auto& cam = camObject.AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = room.sixteenToNineLandscapeOrtho;
  cam.backgroundColor = {0.09f, 0.1f, 0.17f, 1.f};
  camObject.tag = "MainCamera";
  room.myCamera = &cam;
  // At the widest screens the room would lose its heading under the grid.
  room.maxWideLandscapeOrtho = 19.f;

  GameObject& sun = world.CreateObject("Sun");
  sun.transform.SetEulerAngles({35.f, -120.f, 0.f});
  sun.AddComponent<Light>();

  GameObject& front = world.CreateObject("centerCameraLocation");
  front.transform.SetPosition(kFront + Vec3{0.f, -1.5f, 0.f});

  // Behind the model in front: a sheet that fades in to set it apart.
  GameObject& backdrop = world.CreateObject("Backdrop");
  backdrop.transform.SetPosition({15.f, 0.f, 0.f});
  auto& sheet = backdrop.AddComponent<MeshRenderer>(
      MakeBoxMesh({0.1f, 200.f, 200.f}),
      MakeMaterial({1.f, 1.f, 1.f, 0.f}, BlendMode::Transparent));
  sheet.castShadows = false;
  sheet.sharedMaterial->unlit = true;
  room.bgColor = &sheet;

  GameObject& page = world.CreateObject("Collection");
  page.transform.SetPosition({0.f, kGridY, 0.f});
  auto& grid = page.AddComponent<CollectionGrid>();
  grid.rows = 5;
  grid.columns = 10;
  grid.wPadding = grid.hPadding = kPadding;
  // Centred: ten columns of six across, five rows down; swapped in portrait.
  grid.wMargin = kPadding * 0.5f;
  grid.hMargin = -kPadding;
  grid.portraitWMargin = 0.f;
  grid.portraitHMargin = -kPadding * 0.5f;
  for (int i = 0; i < TrophyTypes::kCount; ++i) {
    const auto type = static_cast<TrophyType>(i);
    GameObject& model = world.CreateObject(std::string(TrophyTypes::name(type)), &page);
    model.transform.SetLocalScale(Vec3(kModelScale));
    // Turned so that the model's front faces the camera, a little from above.
    model.transform.SetLocalRotation(QuatFromEuler({0.f, 90.f, 0.f}) *
                                     QuatFromEuler({12.f, -25.f, 0.f}));
    auto& r = model.AddComponent<MeshRenderer>(TrophyMesh(type), MakeMaterial(kWhite));
    r.castShadows = false;
    auto& shown = model.AddComponent<TrophyRoomMesh>();
    shown.trophyType = type;
    shown.myLevel = TrophyTypes::stageOf(type);
    shown.unavailableMesh = TrophySilhouetteMesh(type);
    grid.meshes.emplace_back(&model);
    room.models.emplace_back(&shown);
  }
  grid.Layout(false);
  room.landscape.emplace_back(&page);
  room.portrait.emplace_back(&page);

  GameObject& frame = world.CreateObject("Highlight");
  frame.AddComponent<MeshRenderer>(HighlightMesh(), MakeMaterial(kWhite)).castShadows = false;
  frame.SetActive(false);
  room.highlight = &frame;

  TrophyRoomUI* target = &room;
  for (bool portrait : {false, true}) {
    GameObject& ui = ScreenCanvas(world, portrait ? "RoomPortrait" : "RoomLandscape", portrait);
    ui.SetParent(&root, false);
    const Vec2 button = portrait ? Vec2{220, 80} : Vec2{200, 60};
    // The room: its heading with the count, and the way out.
    GameObject& roomPanel = MakePanel(ui, "RoomPanel", {0, 0, 0, 0}).gameObject();
    // In portrait beside BACK, which takes the left of the narrow top.
    const float headingX = portrait ? 120.f : 0.f;
    MakeText(roomPanel, "Heading", {0.5f, 1.f}, {headingX, portrait ? -44.f : -36.f}, {440, 60},
             "TROPHIES", portrait ? 50.f : 46.f, HAlign::Center, palette::kAccent);
    Text& found = MakeText(roomPanel, "Found", {0.5f, 1.f}, {headingX, portrait ? -92.f : -78.f},
                           {440, 36}, "", portrait ? 28.f : 26.f);
    found.gameObject().AddComponent<LiveText>().source = FoundText;
    MakeButton(
        roomPanel, "Back", {0.f, 1.f}, {16.f, -16.f}, button, "BACK",
        [target] { target->GoBack(); }, palette::kButtonDark, palette::kText);
    MakeText(roomPanel, "Hint", {0.5f, 0.f}, {0, portrait ? 50.f : 22.f}, {700, 34},
             "TAP A TROPHY TO LOOK CLOSER", portrait ? 24.f : 20.f, HAlign::Center,
             {1, 1, 1, 0.7f});
    // The close-up: the name above the model, the count below it.
    GameObject& closeup = MakePanel(ui, "CloseupPanel", {0, 0, 0, 0}).gameObject();
    Text& name =
        MakeText(closeup, "TrophyName", {0.5f, 1.f}, {0, portrait ? -150.f : -70.f}, {680, 90}, "",
                 portrait ? 64.f : 60.f, HAlign::Center, palette::kTextDark);
    name.bestFit = true;
    name.minSize = 24.f;
    name.maxSize = portrait ? 64.f : 60.f;
    Text& count = MakeText(closeup, "TrophyCount", {0.5f, 0.f}, {0, portrait ? 170.f : 70.f},
                           {400, 70}, "", 52.f, HAlign::Center, palette::kTextDark);
    MakeButton(
        closeup, "CloseupBack", {0.f, 1.f}, {16.f, -16.f}, button, "BACK",
        [] {
          if (TrophyRoomMesh* m = TrophyRoomMesh::inFront()) m->Animate();
        },
        palette::kButtonDark, palette::kText);
    closeup.SetActive(false);
    // Both canvases write the same texts; only the shown one draws.
    if (portrait) {
      room.portraitPanels = {&roomPanel, &closeup, &name, &count};
    } else {
      room.roomPanel = &roomPanel;
      room.closeupPanel = &closeup;
      room.trophyName = &name;
      room.trophyCount = &count;
    }
  }
  root.SetActive(true);
}

}  // namespace pursuit::content
