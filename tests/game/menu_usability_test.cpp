// The menus as a keyboard, pad or mouse player meets them: no text over a
// button at any window size, focus that moves over every menu and presses the
// focused button, and hints that name the bindings in force.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/binding_labels.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/binding_button.h"
#include "game/canvas_menu.h"
#include "game/control_hints.h"
#include "game_scene_fixture.h"
#include "progress/pref_keys.h"

namespace pursuit::testing {
namespace {

class MenuUsabilityTest : public GameSceneFixture {
 protected:
  MenuUsabilityTest() {
    contentCanvases = true;
    screen = &world.AddSystem<Screen>(1280, 720);
    ui = &world.AddSystem<UiSystem>(world);
    ui->autoSelect = ui->showFocus = true;  // as the game's front end sets them
  }
  void Size(int w, int h) {
    screen->SetSize(w, h);
    ui->SetScreenSize(w, h);
    ui->SetOrientation(UiSystem::OrientationFor(w, h));
    Frames(2);  // the canvases swap with the orientation
  }
  void Open() {
    Boot();
    LoadGame();
    Frame();
  }
  std::string FocusName() {
    ui->Build();
    Button* b = ui->selected();
    return b ? b->gameObject().name : "";
  }
  // Focus moves: the UI gets them as the window feeds them.
  void Press(NavDirection d) {
    ui->Navigate(d);
    Frame();
  }
  // Every panel closed but the title, as after the first start.
  void ToTitle() {
    if (gm()->isControlsShown()) gm()->ControlsToggle();
    gm()->ClosePanels();
    gm()->MainMenu(true);
    ui->SetSelected(nullptr);
    Frame();
  }
  Screen* screen = nullptr;
  UiSystem* ui = nullptr;
};

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Whether `text` is a button's own label (or under it).
bool InsideButton(const Text& text, const Button& button) {
  for (const GameObject* o = &text.gameObject(); o; o = o->parent()) {
    if (o == &button.gameObject()) return true;
  }
  return false;
}

TEST_F(MenuUsabilityTest, NoTextOverlapsAButtonOnAnyPanelAtAnySize) {
  struct PanelCase {
    const char* name;
    void (*open)(GameManager&);
  };
  const PanelCase panels[] = {
      {"title", [](GameManager&) {}},
      {"options", [](GameManager& g) { g.OptionsToggle(); }},
      {"controls",
       [](GameManager& g) {
         g.OptionsToggle();
         g.ControlsToggle();
       }},
      {"cars", [](GameManager& g) { g.CarPanelToggle(); }},
      {"stages",
       [](GameManager& g) {
         g.CarPanelToggle();
         g.SetLevelSelectPhase(true);
         g.ForBothCanvases([](CanvasMenu& c) { c.SwitchCarAndStagePanels(); });
       }},
      {"news", [](GameManager& g) { g.WhatsNew(); }},
  };
  const std::pair<int, int> sizes[] = {
      {1280, 720}, {960, 540}, {720, 1280}, {1920, 1080}, {1080, 1920}};
  Open();
  for (const auto& [w, h] : sizes) {
    for (const PanelCase& panel : panels) {
      ToTitle();
      Size(w, h);
      panel.open(*gm());
      Frames(2);
      ui->Build();
      const std::vector<Button*> buttons = ui->shownButtons();
      ASSERT_FALSE(buttons.empty()) << panel.name;
      for (Text* text : ui->shownTexts()) {
        const std::optional<UiRect> ink = ui->InkRectOf(*text);
        if (!ink) continue;
        for (Button* b : buttons) {
          if (InsideButton(*text, *b)) continue;
          const RectTransform* rt = b->GetComponent<RectTransform>();
          ASSERT_NE(rt, nullptr);
          EXPECT_FALSE(Overlap(*ink, rt->screenRect()))
              << panel.name << " at " << w << "x" << h << ": text '" << text->text
              << "' lies over button " << b->gameObject().name;
        }
      }
    }
  }
}

bool Inside(const UiRect& inner, const UiRect& outer) {
  return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
         inner.max.y <= outer.max.y;
}

// The run's top-left texts sit over the world (white snow, the light rounds
// floor): every one of them, the powerup's name and the record included, lies
// on the dark plate, and the powerup's badge keeps clear of it; the steering
// hint and the powerup's guide do not cover each other.
TEST_F(MenuUsabilityTest, TheRunsTextsSitOnTheirPlatesApartAtEverySize) {
  StartRun();
  const std::pair<int, int> sizes[] = {{1280, 720}, {960, 540}, {720, 1280}, {1080, 1920}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Size(w, h);
    CanvasMenu& c = UiSystem::OrientationFor(w, h) == UiOrientation::Portrait
                        ? *gm()->canvasPortrait.get()
                        : *gm()->canvasLandscape.get();
    // What a run with a powerup shows there (the canvas writes them each frame).
    c.tmproPowerupName->text = "SHRINK 'EM!";
    c.tmproRecordTimeCode->text = "RECORD\n00:00.00";
    c.itemIcon->SetEnabled(true);
    ui->Build();
    const GameObject* plate = c.topLeftPlate.get();
    ASSERT_TRUE(plate && plate->activeInHierarchy());
    const UiRect plateRect = plate->GetComponent<RectTransform>()->screenRect();
    for (const Ref<Text>* t : {&c.tmproTimeCode, &c.tmproDistance, &c.tmproCarCrashCount,
                               &c.tmproPowerupName, &c.tmproRecordTimeCode}) {
      const std::optional<UiRect> ink = ui->InkRectOf(*t->get());
      ASSERT_TRUE(ink.has_value()) << (*t)->text;
      EXPECT_TRUE(Inside(*ink, plateRect)) << "'" << (*t)->text << "' leaves the plate";
    }
    EXPECT_FALSE(Overlap(c.itemIcon->GetComponent<RectTransform>()->screenRect(), plateRect));
    // A pickup in the first seconds shows the powerup's guide under the steering hint.
    c.ItemGuide(true);
    const GameObject* guide = c.panel(MenuType::guide).get();
    ASSERT_TRUE(guide && guide->activeInHierarchy());
    const RectTransform* hint = nullptr;
    for (const GameObject* child : guide->children()) {
      if (child->name == "HintPlate") hint = child->GetComponent<RectTransform>();
    }
    ASSERT_NE(hint, nullptr);
    const GameObject* itemGuide = c.itemGuide.get();
    ASSERT_TRUE(itemGuide && itemGuide->activeInHierarchy());
    EXPECT_FALSE(
        Overlap(hint->screenRect(), itemGuide->GetComponent<RectTransform>()->screenRect()))
        << "the steering hint covers the powerup's guide";
    c.ItemGuide(false);
  }
}

TEST_F(MenuUsabilityTest, FocusStartsOnTheMainButtonAndMovesOverEachMenu) {
  Open();
  struct Case {
    const char* menu;
    void (*open)(GameManager&);
    const char* first;
    std::vector<NavDirection> moves;
    const char* after;
  };
  const Case cases[] = {
      {"title", [](GameManager&) {}, "Play", {NavDirection::Down, NavDirection::Down}, "News"},
      {"title to quit",
       [](GameManager&) {},
       "Play",
       {NavDirection::Down, NavDirection::Down, NavDirection::Down},
       "Quit"},
      {"options",
       [](GameManager& g) { g.OptionsToggle(); },
       "Option",
       {NavDirection::Down, NavDirection::Down, NavDirection::Down, NavDirection::Down},
       "Controls"},
      {"options to online",
       [](GameManager& g) { g.OptionsToggle(); },
       "Option",
       {NavDirection::Down, NavDirection::Down, NavDirection::Down},
       "Online"},
      {"cars", [](GameManager& g) { g.CarPanelToggle(); }, "Start", {NavDirection::Up}, "Paint"},
      // START, STAGE and BACK share a row in landscape; Left and Right browse the cars.
      {"cars to stage",
       [](GameManager& g) { g.CarPanelToggle(); },
       "Start",
       {NavDirection::Down},
       "Stage"},
      {"cars to back",
       [](GameManager& g) { g.CarPanelToggle(); },
       "Start",
       {NavDirection::Down, NavDirection::Down},
       "Back"},
      {"cars back up to start",
       [](GameManager& g) { g.CarPanelToggle(); },
       "Start",
       {NavDirection::Down, NavDirection::Down, NavDirection::Up, NavDirection::Up},
       "Start"},
      {"controls",
       [](GameManager& g) {
         g.OptionsToggle();
         g.ControlsToggle();
       },
       "Bind.STEER LEFT",
       {NavDirection::Right},
       "Bind.STEER LEFT"},
  };
  for (const Case& c : cases) {
    ToTitle();
    c.open(*gm());
    Frames(2);
    EXPECT_EQ(FocusName(), c.first) << c.menu;
    for (NavDirection d : c.moves) Press(d);
    EXPECT_EQ(FocusName(), c.after) << c.menu;
  }
}

TEST_F(MenuUsabilityTest, InARunNothingHasTheFocusAndPausedEnterResumes) {
  StartRun();
  Frames(2);
  ASSERT_TRUE(gm()->isGameStarted());
  ASSERT_FALSE(Shown(MenuType::title));
  // Submit (pad A drifts too) presses nothing: the pause button stays out of the focus.
  EXPECT_EQ(FocusName(), "");
  EXPECT_FALSE(ui->Submit());
  Frame({Key::Escape});
  ASSERT_TRUE(gm()->isPaused()) << "Escape pauses";
  EXPECT_EQ(FocusName(), "Resume");
  // Pad Start is Submit on RESUME and the pause input at once: one toggle.
  InputSnapshot start;
  start.deltaTime = 1.0 / 60.0;
  start.pads[0].connected = true;
  start.pads[0].down = start.pads[0].held = 1u << static_cast<int>(PadButton::Start);
  Input::current()->BeginFrame(start);
  ui->Submit();
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(gm()->isPaused()) << "Start on RESUME resumes, and only once";
}

TEST_F(MenuUsabilityTest, LeftAndRightBrowseTheCarsAndEnterStartsFromTheTitle) {
  Open();
  ASSERT_EQ(FocusName(), "Play");
  ui->Submit();  // Enter on the title opens the car panel
  Frame();
  ASSERT_EQ(gm()->menuPhase, MenuPhase::Car);
  const int before = general().getCurrentCarIndex();
  Press(NavDirection::Right);
  EXPECT_NE(general().getCurrentCarIndex(), before);
  Press(NavDirection::Left);
  EXPECT_EQ(general().getCurrentCarIndex(), before);
  EXPECT_EQ(FocusName(), "Start") << "browsing leaves the focus where it was";
}

TEST_F(MenuUsabilityTest, HintsNameTheStoredBindingsAfterARemap) {
  Open();
  Input& in = *Input::current();
  struct Case {
    const char* action;
    InputDevice device;
    int sign;
    InputSource source;
    const char* label;
  };
  const Case cases[] = {
      {"Handbrake", InputDevice::Keyboard, 0, InputSource::FromKey(Key::LeftShift), "LSHIFT"},
      {"UseItem", InputDevice::Keyboard, 0, InputSource::FromKey(Key::E), "E"},
      {"Horizontal", InputDevice::Keyboard, -1, InputSource::FromKey(Key::J), "J"},
      {"Pause", InputDevice::Gamepad, 0, InputSource::FromPad(PadButton::Y), "Y"},
      {"UseItem", InputDevice::Gamepad, 0, InputSource::FromAxis(PadAxis::LeftTrigger), "LT"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(RebindAction(in.bindings(), c.action, c.device, c.sign, c.source)) << c.action;
    StoreBindings();
    // What the preferences hold is what a fresh start loads, and the hint shows.
    Input reloaded;
    reloaded.LoadBindings(*Prefs::Get(), pref::kInputBindings);
    EXPECT_EQ(ActionLabels(reloaded.bindings(), c.action, c.device, c.sign),
              std::vector<std::string>{c.label})
        << c.action;
    const std::string hint = std::string(c.action) == "UseItem"
                                 ? UseItemHintText(reloaded.bindings(), c.device)
                                 : SteerHintText(reloaded.bindings(), c.device);
    EXPECT_NE(hint.find(c.label), std::string::npos) << hint;
  }
  // Steering left on J no longer leaves A steering left; right is untouched.
  EXPECT_EQ(ActionLabels(in.bindings(), "Horizontal", InputDevice::Keyboard, +1),
            (std::vector<std::string>{"D", "RIGHT"}));
  // The reset brings the defaults back, stored.
  gm()->ResetControls();
  Input reloaded;
  reloaded.LoadBindings(*Prefs::Get(), pref::kInputBindings);
  EXPECT_EQ(JoinLabels(ActionLabels(reloaded.bindings(), "Handbrake", InputDevice::Keyboard)),
            "SPACE / DOWN");
}

TEST_F(MenuUsabilityTest, TheHintFollowsTheLastDeviceAndGoesOnceThePlayerSteers) {
  StartRun();
  Frames(2);
  CanvasMenu& c = *gm()->canvasLandscape.get();
  GameObject* guide = c.panel(MenuType::guide).get();
  ASSERT_TRUE(guide && guide->activeInHierarchy());
  ControlHint* hint = guide->GetComponentInChildren<ControlHint>();
  ASSERT_NE(hint, nullptr);
  Text* text = hint->gameObject().GetComponentInChildren<Text>();
  EXPECT_NE(text->text.find("SPACE"), std::string::npos) << text->text;
  // A pad press: the hint speaks of the pad.
  InputSnapshot pad;
  pad.deltaTime = 1.0 / 60.0;
  pad.pads[0].connected = true;
  pad.pads[0].down = pad.pads[0].held = 1u << static_cast<int>(PadButton::X);
  Input::current()->BeginFrame(pad);
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(Input::current()->lastDevice(), InputDevice::Gamepad);
  EXPECT_NE(text->text.find("LEFT STICK"), std::string::npos) << text->text;
  // Steering for a moment hides it.
  for (int i = 0; i < 40; ++i) Frame({Key::Left});
  EXPECT_FALSE(hint->gameObject().activeInHierarchy());
}

TEST_F(MenuUsabilityTest, ThePowerupGuideNamesTheUseKeyAfterARemapBetweenPickups) {
  StartRun();
  Frames(2);
  CanvasMenu& c = *gm()->canvasLandscape.get();
  GameObject* guide = c.itemGuide.get();
  ASSERT_NE(guide, nullptr);
  ControlHint* hint = guide->GetComponentInChildren<ControlHint>(true);
  ASSERT_NE(hint, nullptr);
  Text* text = hint->gameObject().GetComponentInChildren<Text>(true);
  // Written while the interface was made, before any pickup.
  EXPECT_NE(text->text.find("PRESS"), std::string::npos) << text->text;
  gm()->ItemPicked(gm()->playerPos());
  Frame();
  ASSERT_TRUE(guide->activeInHierarchy());
  EXPECT_EQ(text->text.find(" E "), std::string::npos) << text->text;
  gm()->HideItemInfo();
  Frame();
  // The key changes while the guide is hidden: the next pickup shows the new one.
  ASSERT_TRUE(RebindAction(Input::current()->bindings(), "UseItem", InputDevice::Keyboard, 0,
                           InputSource::FromKey(Key::E)));
  gm()->ItemPicked(gm()->playerPos());
  Frame();
  ASSERT_TRUE(guide->activeInHierarchy());
  EXPECT_NE(text->text.find("PRESS E TO USE IT"), std::string::npos) << text->text;
}

TEST_F(MenuUsabilityTest, TheGameOverPanelRestartsWithKeysAndGoesBackWithEscape) {
  StartRun();
  gm()->GameOver();
  Frames(5);
  // Wait out the restart delay (real time), then Escape goes to the title.
  for (int i = 0; i < 200 && world.time().realTime() <= gm()->run().gameOverDone; ++i) Frame();
  Frame({Key::Escape});
  Frames(10);
  ASSERT_NE(gm(), nullptr);
  EXPECT_TRUE(gm()->isMainMenuPhase()) << "Escape leads back to the title";
}

}  // namespace
}  // namespace pursuit::testing
