/*
 * Fills the scene registry with functions that build the start-up scenes entirely from code. The
 * opening scene names "preload" as its target, and that scene creates the application's managers
 * before its Preloader; the quick-start scene creates the same managers itself, so it takes the
 * place of that path rather than following it. The screens with buttons hold one component that
 * does the work, and their buttons call its methods through a captured pointer. Scenes refer to
 * each other by name, so a renamed scene has to be renamed wherever it is a target.
 */
#include "content/boot_scenes.h"

#include "audio/sound_manager.h"
#include "boot/boot_steps.h"
#include "boot/my_scene_loader.h"
#include "boot/quick_start.h"
#include "boot/rate_panels.h"
#include "boot/scene_guards.h"
#include "content/effects/effect_templates.h"
#include "content/game_config.h"
#include "content/sound_setup.h"
#include "content/trophies/trophy_content.h"
#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "progress/score_manager.h"
#include "progress/table_manager.h"
#include "progress/trophy_manager.h"
#include "services/ads_manager.h"
#include "services/gp_manager.h"
#include "services/menu_service_components.h"
#include "vehicles/car_manager.h"
#include "vehicles/gamepad_manager.h"

namespace pursuit::content {

namespace {

// The managers that live for the whole application.
void CreateManagers(World& world) {
  GameObject& managers = world.CreateObject("Managers");
  managers.AddComponent<GeneralManager>();
  // The games service's manager rides on the same object: it signs in at start.
  managers.AddComponent<GPManager>();
  // The stage highscores and the score table with its stars.
  world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
  world.CreateObject("TableManager").AddComponent<TableManager>();
  // The trophy table; kinds not found show in their stage's colour in the room.
  world.CreateObject("TrophyManager").AddComponent<TrophyManager>().unavailMats =
      UnavailableTrophyMaterials();
  // The object is switched off while the component is added and SetUpSounds fills it, and on again
  // afterwards, so whatever the manager does on becoming active finds its sounds in place.
  GameObject& sound = world.CreateObject("SoundManager");
  sound.SetActive(false);
  SetUpSounds(sound.AddComponent<SoundManager>(), SoundLoading::WhenWanted);
  sound.SetActive(true);
  world.CreateObject("AdsManager").AddComponent<AdsManager>();
  CreatePoolManager(world);
  // The handling state of the player's car and the steering input.
  GameObject& driving = world.CreateObject("CarManager");
  driving.AddComponent<CarManager>();
  driving.AddComponent<GamepadManager>();
}

// One canvas serves both orientations here: the title and the tagline are anchored to the screen's
// centre and offset only up and down, so neither depends on which side is longer.
void Splash(World& world) {
  BackdropCamera(world, {0.05f, 0.05f, 0.09f, 1.f});
  GameObject& canvas = ScreenCanvas(world, "SplashCanvas", CanvasOrientation::Any);
  MakeText(canvas, "Title", {0.5f, 0.5f}, {0, 40}, {1000, 150}, "<color=#FFBD00>PUR</color>SUIT",
           130.f);
  MakeText(canvas, "Tagline", {0.5f, 0.5f}, {0, -70}, {1000, 50}, "DRIVE. DRIFT. SURVIVE.", 34.f,
           HAlign::Center, palette::kAccent);
  world.CreateObject("FirstBootSettings").AddComponent<FirstBootSettings>();
}

// The agreement or the rating question, in a landscape and a portrait layout.
void ChoiceScreen(World& world, bool agreement) {
  BackdropCamera(world, {0.05f, 0.05f, 0.09f, 1.f});
  // A single component serves both layouts; the loop below hands it a panel for each orientation,
  // and the buttons of both call the same object.
  auto& panels = world.CreateObject("RatePanels").AddComponent<RatePanels>();
  panels.storeLink = config::kStorePage;
  RatePanels* target = &panels;
  // Makes a click handler from a member function. Both the pointer and the member are captured by
  // value, because the handler is kept by the button and runs long after this function's locals
  // are gone.
  auto on = [target](void (RatePanels::*op)()) { return [target, op] { (target->*op)(); }; };
  for (bool portrait : {false, true}) {
    GameObject& canvas =
        ScreenCanvas(world, portrait ? "PortraitCanvas" : "LandscapeCanvas",
                     portrait ? CanvasOrientation::Portrait : CanvasOrientation::Landscape);
    GameObject& panel = MakePanel(canvas, "Panel", palette::kBackdrop).gameObject();
    const float width = portrait ? 640.f : 1000.f;
    const Vec2 button = portrait ? Vec2{420, 96} : Vec2{360, 80};
    if (agreement) {
      MakeText(panel, "Heading", {0.5f, 1}, {0, -110}, {width, 90}, "BEFORE YOU PLAY", 64.f);
      MakeText(panel, "Body", {0.5f, 0.5f}, {0, 60}, {width, 300},
               "BY PLAYING YOU ACCEPT THE\n<color=#FFBD00>TERMS OF USE</color> AND THE "
               "<color=#FFBD00>PRIVACY POLICY</color>.",
               32.f);
      MakeButton(panel, "Accept", {0.5f, 0}, {0, portrait ? 360.f : 200.f}, button, "ACCEPT",
                 on(&RatePanels::AcceptAgreement));
      // In portrait the two links are stacked in the middle, Terms at 220 and Privacy at 130,
      // under the accept button at 360. In landscape they share the height 90 at x -200 and 200;
      // being 300 wide, they leave a gap of 100 between them.
      const float y = portrait ? 220.f : 90.f;
      const float dx = portrait ? 0.f : 200.f;
      MakeButton(
          panel, "Terms", {0.5f, 0}, {-dx, y}, {300, 60}, "TERMS OF USE",
          [target] { target->Goto(config::kTermsPage); }, palette::kButtonDark, palette::kText);
      MakeButton(
          panel, "Privacy", {0.5f, 0}, {dx, portrait ? y - 90.f : y}, {300, 60}, "PRIVACY POLICY",
          [target] { target->Goto(config::kPrivacyPage); }, palette::kButtonDark, palette::kText);
      // Starts empty and is registered below once per layout, so the component holds two notices
      // and a message has to go to both. The text may shrink from 22 to 12 to fit its box.
      Text& notice = MakeText(panel, "LinkNotice", {0.5f, 0}, {0, portrait ? 60.f : 30.f},
                              {width, 60}, "", 22.f, HAlign::Center, palette::kAccent);
      notice.bestFit = true;
      notice.minSize = 12.f;
      notice.maxSize = 22.f;
      panels.linkNotices.emplace_back(&notice);
    } else {
      MakeText(panel, "Heading", {0.5f, 1}, {0, -110}, {width, 90}, "ENJOYING THE CHASE?", 60.f);
      MakeText(panel, "Body", {0.5f, 0.5f}, {0, 80}, {width, 200},
               "A RATING HELPS THE GAME\nFIND NEW DRIVERS.", 34.f);
      MakeButton(panel, "Rate", {0.5f, 0.5f}, {0, -80}, button, "RATE THE GAME",
                 on(&RatePanels::RateApp));
      MakeButton(panel, "NotNow", {0.5f, 0.5f}, {0, -190}, button, "NOT NOW",
                 on(&RatePanels::NotNow), palette::kButtonDark, palette::kText);
    }
    (portrait ? panels.portraitPanel : panels.landscapePanel) = &panel;
  }
}

void Exit(World& world) {
  BackdropCamera(world, {0.05f, 0.05f, 0.09f, 1.f});
  auto& confirm = world.CreateObject("ConfirmExit").AddComponent<ConfirmExit>();
  // The button handlers keep this raw pointer, so the ConfirmExit object must live as long as the
  // canvas does.
  ConfirmExit* target = &confirm;
  GameObject& canvas = ScreenCanvas(world, "ExitCanvas", CanvasOrientation::Any);
  MakeText(canvas, "Question", {0.5f, 0.5f}, {0, 120}, {900, 90}, "QUIT THE GAME?", 64.f);
  MakeButton(canvas, "Quit", {0.5f, 0.5f}, {0, -10}, {360, 80}, "QUIT",
             [target] { target->Quit(); });
  MakeButton(
      canvas, "Cancel", {0.5f, 0.5f}, {0, -110}, {360, 80}, "BACK", [target] { target->Cancel(); },
      palette::kButtonDark, palette::kText);
}

}  // namespace

void RegisterBootScenes(World& world) {
  SceneRegistry& scenes = world.scenes();
  // This scene holds nothing but the component that moves on; its target must match the name
  // registered next.
  scenes.Register(kFirstScene, [](World& w) {
    w.CreateObject("LoadLevel").AddComponent<LoadLevel>().whereTo = "preload";
  });
  scenes.Register("preload", [](World& w) {
    BackdropCamera(w, {0.05f, 0.05f, 0.09f, 1.f});
    // The managers come before the Preloader, so they already exist when it begins its work.
    CreateManagers(w);
    w.CreateObject("Preloader").AddComponent<Preloader>();
  });
  scenes.Register("resolutionPreset", [](World& w) {
    BackdropCamera(w, {0.05f, 0.05f, 0.09f, 1.f});
    w.CreateObject("ResolutionPreset").AddComponent<ResolutionPreset>();
  });
  scenes.Register("splash", Splash);
  // The agreement and the rating question share one builder, and the flag picks the texts and
  // buttons; a change to the common frame shows in both.
  scenes.Register("agreement", [](World& w) { ChoiceScreen(w, true); });
  scenes.Register("rate", [](World& w) { ChoiceScreen(w, false); });
  scenes.Register("exit", Exit);
  scenes.Register("blankLoader", [](World& w) {
    BackdropCamera(w, {0.f, 0.f, 0.f, 1.f});
    w.CreateObject("BlankLoader").AddComponent<BlankLoader>();
  });
}

void RegisterQuickStart(World& world, int stage, int car, bool toMenus) {
  // The arguments are captured by value because the function is stored in the registry and runs
  // after this call has returned.
  world.scenes().Register(kQuickStartScene, [stage, car, toMenus](World& w) {
    BackdropCamera(w, {0.f, 0.f, 0.f, 1.f});
    CreateManagers(w);
    // A launch straight into the game still syncs its scores once, as a boot does.
    Prefs::DeleteKey(pref::kScoreAutoSyncDone);
    auto& quick = w.CreateObject("QuickStart").AddComponent<QuickStart>();
    quick.stage = stage;
    quick.car = car;
    quick.toMenus = toMenus;
  });
}

}  // namespace pursuit::content
