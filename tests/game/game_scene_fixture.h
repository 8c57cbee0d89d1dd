#pragma once
// A small game world for the flow tests: the preferences store in memory,
// input fed by the test, the boot chain's managers, and a game scene whose two
// canvases have plain objects for panels.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "boot/my_scene_loader.h"
#include "content/game_menus.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/post_effect.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_objects.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/score_manager.h"
#include "progress/table_manager.h"
#include "services/ads_manager.h"

namespace pursuit::testing {

class GameSceneFixture : public ::testing::Test {
 protected:
  GameSceneFixture() {
    world.AddSystem<PrefsSystem>();
    world.AddSystem<Input>();
    world.AddSystem<AudioSystem>(world);
    world.AddSystem<TweenSystem>(world);
    world.scenes().Register("game", [this](World& w) { BuildGameScene(w); });
    world.scenes().Register(
        "blankLoader", [](World& w) { w.CreateObject("BlankLoader").AddComponent<BlankLoader>(); });
    world.scenes().Register("splash", [](World& w) { w.CreateObject("Splash"); });
    world.scenes().Register("exit", [](World& w) { w.CreateObject("Exit"); });
  }

  // The persistent managers, as the boot scenes leave them.
  void Boot() {
    GameObject& managers = world.CreateObject("Managers");
    managers.AddComponent<GeneralManager>();
    world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    world.CreateObject("TableManager").AddComponent<TableManager>();
    world.CreateObject("Sound").AddComponent<SoundManager>();
    world.CreateObject("Ads").AddComponent<AdsManager>();
    Frame();
  }

  void BuildGameScene(World& w) {
    GameObject& root = w.CreateObject("GameManager");
    root.SetActive(false);  // wired first, woken after
    auto& gm = root.AddComponent<GameManager>();
    if (contentCanvases) {
      gm.canvasLandscape = &MakeContentCanvas(w, "CanvasLandscape", false);
      gm.canvasPortrait = &MakeContentCanvas(w, "CanvasPortrait", true);
    } else {
      gm.canvasLandscape = &MakeCanvas(w, "CanvasLandscape", false);
      gm.canvasPortrait = &MakeCanvas(w, "CanvasPortrait", true);
    }
    gm.respawn = &w.CreateObject("Respawn");
    gm.carsCamera = &w.CreateObject("CarsCamera");
    GameObject& cam = w.CreateObject("MainCamera");
    gm.mainCam = &cam.AddComponent<Camera>();
    auto& post = cam.AddComponent<PostEffect>();
    post.profile = std::make_shared<PostProfile>();
    gm.cameraPostProcess = &post;
    root.SetActive(true);
  }

  CanvasMenu& MakeCanvas(World& w, const std::string& name, bool portrait) {
    GameObject& go = w.CreateObject(name);
    auto& canvas = go.AddComponent<CanvasMenu>();
    canvas.isPortraitCanvas = portrait;
    for (int i = 0; i < kMenuTypeCount; ++i) {
      canvas.panels[i] = &w.CreateObject(name + ".panel" + std::to_string(i), &go);
    }
    canvas.pauseButton = &w.CreateObject(name + ".pause", &go);
    return canvas;
  }

  // The game scene's own canvases with the real panels and HUD.
  CanvasMenu& MakeContentCanvas(World& w, const std::string& name, bool portrait) {
    Canvas& canvas =
        CreateCanvas(w, name, portrait ? CanvasOrientation::Portrait : CanvasOrientation::Landscape,
                     portrait ? Vec2{720, 1280} : Vec2{1280, 720});
    auto& menu = canvas.gameObject().AddComponent<CanvasMenu>();
    menu.isPortraitCanvas = portrait;
    content::BuildMenuPanels(menu, portrait);
    return menu;
  }

  // Boots, opens the game scene and starts a run from the car panel.
  void StartRun() {
    Boot();
    LoadGame();
    Frame();
    gm()->CarSelectionDone();
    Frame();
  }

  void LoadGame() { ASSERT_TRUE(world.LoadSceneNow("game")); }

  // One frame of 1/60 s with the given keys pressed in it.
  void Frame(std::initializer_list<Key> pressed = {}, double dt = 1.0 / 60.0) {
    InputSnapshot snap;
    snap.deltaTime = dt;
    for (Key k : pressed) {
      snap.keysDown.set(static_cast<size_t>(k));
      snap.keysHeld.set(static_cast<size_t>(k));
    }
    Input::current()->BeginFrame(snap);
    world.Frame(dt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  GameManager* gm() { return GameManager::Instance(); }
  GeneralManager& general() { return *GeneralManager::Instance(); }
  bool Shown(MenuType type, bool portrait = false) {
    CanvasMenu* c = portrait ? gm()->canvasPortrait.get() : gm()->canvasLandscape.get();
    return c && c->isShown(type);
  }

  // Build the canvases of the real game scene instead of plain panel objects.
  bool contentCanvases = false;
  World world{5};
};

}  // namespace pursuit::testing
