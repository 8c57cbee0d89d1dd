/*
 * Builds two separate groups of scene objects and wires their references by hand. The library
 * receives one background colour per stage, the camera and two callbacks, and its full-screen
 * black canvas hangs under its own object. The tile frame is one merged mesh, handed hidden to a
 * menu component together with the canvas's stage panel.
 */
#include "content/stage_menu.h"

#include "content/stages/stage_builder.h"
#include "content/stages/stage_content.h"
#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_objects.h"
#include "game/canvas_menu.h"
#include "game/stage_library.h"
#include "game/stage_model_menu.h"

namespace pursuit::content {

StageLibrary& MakeStageLibrary(World& world, Camera& camera, std::function<void(int)> stageShown) {
  GameObject& root = world.CreateObject("STAGE_LIBRARY");
  root.SetActive(false);  // wired first, woken after
  auto& library = root.AddComponent<StageLibrary>();
  // Pushed in stage order, so entry i matches the stage that makeStage builds for index i.
  for (int i = 0; i < StageCount(); ++i) library.stages.push_back({StageLookOf(i).background});
  library.stageCamera = &camera;
  library.makeStage = [](World& w, int i) { return CreateStage(w, i); };
  library.stageShown = std::move(stageShown);

  // Above every menu, and a raycast target: no button takes a tap while it shows.
  Canvas& overlay = CreateCanvas(world, "StageBlackFrame", CanvasOrientation::Any, {1280, 720});
  overlay.sortOrder = 100;
  overlay.gameObject().SetParent(&root, false);
  RectTransform& black = CreateUiObject(world, "Black", overlay.gameObject());
  black.Stretch();
  black.gameObject().AddComponent<Image>().color = kBlack;
  overlay.gameObject().SetActive(false);
  library.blackFrame = &overlay.gameObject();
  root.SetActive(true);
  return library;
}

void MakeStagePreviewFrame(World& world, CanvasMenu& canvas) {
  // Four white corners just inside the starter tile's edges, flat on its ground.
  GameObject& frame = world.CreateObject("StagePreviewFrame");
  BoxMeshBuilder b;
  // With 66-unit tiles h is 32; an arm centred at 32 - 4.5 = 27.5 runs from 23 to 32, and half the
  // 0.8 width reaches 32.4, still inside the edge at 33.
  const float h = kTileSize * 0.5f - 1.f, arm = 9.f, w = 0.8f;
  for (float sx : {-1.f, 1.f}) {
    for (float sz : {-1.f, 1.f}) {
      // Spans heights 0.05 to 0.11, just clear of the ground's top at 0, so the two surfaces don't
      // flicker.
      b.AddBox({sx * (h - arm * 0.5f), 0.08f, sz * h}, {arm, 0.06f, w}, kWhite);
      b.AddBox({sx * h, 0.08f, sz * (h - arm * 0.5f)}, {w, 0.06f, arm}, kWhite);
    }
  }
  frame.AddComponent<MeshRenderer>(b.Build("StagePreviewFrame"), MakeMaterial(kWhite)).castShadows = false;
  frame.SetActive(false);
  auto& menu = world.CreateObject("StageModelMenu").AddComponent<StageModelMenu>();
  menu.canvasMenu = &canvas;
  menu.stagesMenu = canvas.panel(MenuType::stages);
  menu.stageModels.emplace_back(&frame);
}

}  // namespace pursuit::content
