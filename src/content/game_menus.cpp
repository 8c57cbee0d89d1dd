#include "content/game_menus.h"

#include "audio/button_alpha.h"
#include "audio/sound_manager.h"
#include "content/controls_menu.h"
#include "content/game_hud.h"
#include "content/hud_sprites.h"
#include "content/online_page.h"
#include "content/ui_kit.h"
#include "game/canvas_menu.h"
#include "game/car_medal.h"
#include "game/control_hints.h"
#include "game/game_manager.h"
#include "game/stage_library.h"
#include "game/stage_menu_stars.h"
#include "game/trophy_room_button.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "progress/prefs_x.h"
#include "progress/zq_data.h"
#include "services/online_menu.h"

namespace pursuit::content {

namespace {

// Every button acts on the game manager of the moment, if there is one.
template <typename Fn>
std::function<void()> OnGame(Fn fn) {
  return [fn] {
    if (GameManager* gm = GameManager::Instance()) fn(*gm);
  };
}

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1.f};
constexpr Vec2 kBottom{0.5f, 0.f};

struct Layout {
  bool portrait;
  Vec2 button() const { return portrait ? Vec2{420, 96} : Vec2{360, 80}; }
  float gap() const { return portrait ? 120.f : 96.f; }
  float title() const { return portrait ? 120.f : 110.f; }
};

GameObject& Title(GameObject& root, const Layout& l) {
  GameObject& p = MakePanel(root, "TitlePanel", {0, 0, 0, 0}).gameObject();
  // Title at the top, buttons at the bottom: the car shows in between.
  MakeText(p, "Title", kTop, {0, -l.title() * 0.95f}, {1000, l.title() * 1.3f},
           "<color=#FFBD00>PUR</color>SUIT", l.title());
  MakeText(p, "Subtitle", kTop, {0, -l.title() * 2.1f}, {1000, 50}, "THE COPS ARE COMING",
           l.portrait ? 34.f : 30.f, HAlign::Center, palette::kAccent);
  const Vec2 b = l.button();
  const float step = b.y + (l.portrait ? 14.f : 10.f);
  const float low = l.portrait ? 140.f + step : 30.f + step;
  MakeButton(p, "Play", kBottom, {0, low + 2 * step}, b, "PLAY",
             OnGame([](GameManager& g) { g.CarPanelToggle(); }))
      .focusFirst = true;
  MakeButton(p, "Options", kBottom, {0, low + step}, b, "OPTIONS",
             OnGame([](GameManager& g) { g.OptionsToggle(); }), palette::kButtonDark,
             palette::kText);
  MakeButton(p, "News", kBottom, {0, low}, b, "WHAT'S NEW",
             OnGame([](GameManager& g) { g.WhatsNew(); }), palette::kButtonDark, palette::kText);
  // A desktop window needs a way out besides the back key.
  MakeButton(p, "Quit", kBottom, {0, low - step}, b, "QUIT",
             OnGame([](GameManager& g) { g.QuitGame(); }), palette::kButtonDark, palette::kText);
  return p;
}

GameObject& Options(GameObject& root, const Layout& l, CanvasMenu& canvas) {
  GameObject& p = MakePanel(root, "OptionsPanel", palette::kBackdrop).gameObject();
  GameObject& list = MakePanel(p, "OptionsList", {0, 0, 0, 0}).gameObject();
  canvas.optionsList = &list;
  MakeText(list, "Heading", kTop, {0, -90}, {800, 90}, "OPTIONS", 72.f);
  const Vec2 b = l.button();
  auto music = [] {
    SoundManager* s = SoundManager::Instance();
    return "MUSIC: " + (s ? s->strMusicVolume() : std::string("OFF"));
  };
  auto sfx = [] {
    SoundManager* s = SoundManager::Instance();
    return "SOUNDS: " + (s ? s->strSFXVolume() : std::string("OFF"));
  };
  auto fx = [] {
    return std::string(PrefsX::GetBool(pref::kVideoFX) ? "VIDEO FX: ON" : "VIDEO FX: OFF");
  };
  struct Row {
    std::function<std::string()> label;
    std::function<void()> action;
    bool vfx, sfx;  // what the button's brightness shows
  };
  const Row rows[] = {
      {music, OnGame([](GameManager& g) { g.MusicVol(); }), false, false},
      {sfx, OnGame([](GameManager& g) { g.SFXVol(); }), false, true},
      {fx, OnGame([](GameManager& g) { g.SetEffects(); }), true, false},
  };
  // Landscape rows sit closer so the online row fits above the controls.
  const float gap = l.portrait ? l.gap() : 84.f;
  float y = gap * 1.5f;
  for (const Row& row : rows) {
    Button& button = MakeButton(list, "Option", kCentre, {0, y}, b, row.label(), row.action,
                                palette::kButtonDark, palette::kText);
    auto& alpha = button.gameObject().AddComponent<ButtonAlpha>();
    alpha.vfx = row.vfx;
    alpha.sfx = row.sfx;
    if (GameObject* text =
            button.gameObject().children().empty() ? nullptr : button.gameObject().children()[0])
      text->AddComponent<LiveText>().source = row.label;
    y -= gap;
  }
  MakeButton(
      list, "Online", kCentre, {0, y}, b, "ONLINE",
      [] {
        if (SoundManager* s = SoundManager::Instance()) s->MenuClick();
        World* w = World::current();
        if (!w) return;
        for (OnlineMenu* m : w->FindObjectsOfType<OnlineMenu>(true)) m->Open();
      },
      palette::kButtonDark, palette::kText);
  y -= gap;
  MakeButton(list, "Controls", kCentre, {0, y}, b, "CONTROLS",
             OnGame([](GameManager& g) { g.ControlsToggle(); }), palette::kButtonDark,
             palette::kText);
  y -= gap;
  MakeButton(list, "Back", kCentre, {0, y - gap * 0.2f}, b, "BACK",
             OnGame([](GameManager& g) { g.OptionsToggle(); }));
  BuildOnlinePage(p, list, l.portrait);
  GameObject& controls = BuildControlsPanel(p, l.portrait);
  controls.SetActive(false);
  canvas.controlsPanel = &controls;
  return p;
}

// The message over the car and stage panels: why START did nothing.
Text& MakeNotice(GameObject& panel, const Layout& l) {
  const Vec2 size{l.portrait ? 680.f : 760.f, 130.f};
  RectTransform& plate = CreateUiObject(panel.world(), "NoticePlate", panel);
  plate.Place(kCentre, {0, l.portrait ? 160.f : 120.f}, size);
  plate.gameObject().AddComponent<Panel>().color = {0.f, 0.f, 0.f, 0.78f};
  Text& t = MakeText(plate.gameObject(), "Notice", kCentre, {0, 0}, size - Vec2{24, 16}, "", 30.f);
  t.bestFit = true;
  t.minSize = 14.f;
  t.maxSize = 30.f;
  plate.gameObject().SetActive(false);
  return t;
}

std::string CarTitle() {
  GeneralManager* gm = GeneralManager::Instance();
  if (!gm) return "";
  const std::string name = gm->getCurrentCarName();
  return gm->isCurrentUnlocked() ? name : name + "  <color=#FF4040>LOCKED</color>";
}

GameObject& Cars(GameObject& root, const Layout& l) {
  GameObject& p = MakePanel(root, "CarsPanel", {0, 0, 0, 0}).gameObject();
  // Between the statistics and the right edge in landscape.
  Text& name = MakeText(p, "CarName", kTop, {l.portrait ? 0.f : 230.f, -70},
                        {l.portrait ? 680.f : 760.f, 80}, "", 64.f);
  name.bestFit = true;
  name.minSize = 24.f;
  name.maxSize = 64.f;
  name.gameObject().AddComponent<LiveText>().source = CarTitle;
  // The medal of the car's best time follows the end of its name.
  Image& medalImage =
      MakeImage(p, "CarMedal", kTop, {l.portrait ? 0.f : 230.f, -70}, {64, 64}, kWhite);
  auto& medal = medalImage.gameObject().AddComponent<CarMedal>();
  medal.target = &name;
  medal.image = &medalImage;
  medal.padding_x = -20.f;
  for (int m = 0; m <= 5; ++m) medal.sprites.push_back(MedalSprite(m));
  // The statistics on a plate of their own: top left in landscape, clear of
  // the arrows and the button row; under the name in portrait.
  const Vec2 specsSize = l.portrait ? Vec2{520, 300} : Vec2{430, 270};
  RectTransform& specsPlate = CreateUiObject(p.world(), "CarSpecsPlate", p);
  if (l.portrait) {
    specsPlate.Place(kTop, {0, -380}, specsSize);
  } else {
    specsPlate.Place({0.f, 1.f}, {16 + specsSize.x * 0.5f, -16 - specsSize.y * 0.5f}, specsSize);
  }
  specsPlate.pivot = {0.5f, 0.5f};
  Panel& plate = specsPlate.gameObject().AddComponent<Panel>();
  plate.color = {0.f, 0.f, 0.f, 0.5f};
  Text& specs = MakeText(specsPlate.gameObject(), "CarSpecs", kCentre, {0, 0},
                         specsSize - Vec2{24, 20}, "", 24.f, HAlign::Left);
  specs.bestFit = true;
  specs.minSize = 12.f;
  specs.maxSize = 24.f;
  specs.gameObject().AddComponent<LiveText>().source = [] {
    GeneralManager* gm = GeneralManager::Instance();
    return gm ? gm->getCurrentCarSpecs() : std::string();
  };
  const Vec2 arrow{110, 110};
  const float side = l.portrait ? 250.f : 520.f;
  // The arrows are for pointers; keys and pads browse with Left and Right.
  MakeButton(p, "Previous", kCentre, {-side, 0}, arrow, "<",
             OnGame([](GameManager& g) { g.BrowseCars(-1); }), palette::kButtonDark, palette::kText)
      .navigable = false;
  MakeButton(p, "Next", kCentre, {side, 0}, arrow, ">",
             OnGame([](GameManager& g) { g.BrowseCars(+1); }), palette::kButtonDark, palette::kText)
      .navigable = false;
  const Vec2 b = l.button();
  const float row = l.portrait ? 260.f : 110.f;
  Button& start = MakeButton(p, "Start", kBottom, {0, row + l.gap()}, b, "START",
                             OnGame([](GameManager& g) { g.CarSelectionDone(); }));
  start.focusFirst = true;
  Button& stage =
      MakeButton(p, "Stage", kBottom, {l.portrait ? 0.f : 380.f, l.portrait ? row : row + l.gap()},
                 b, "STAGE", OnGame([](GameManager& g) {
                   g.SetLevelSelectPhase(true);
                   g.ForBothCanvases([](CanvasMenu& c) { c.SwitchCarAndStagePanels(); });
                 }),
                 palette::kButtonDark, palette::kText);
  // The car's place in the list: under PAINT in landscape, at the right in portrait.
  Text& index = MakeText(p, "CarIndex", l.portrait ? Vec2{1.f, 1.f} : kTop,
                         l.portrait ? Vec2{-20.f, -135.f} : Vec2{230.f, -205.f}, {160, 40}, "",
                         28.f, l.portrait ? HAlign::Right : HAlign::Center, palette::kAccent);
  index.gameObject().AddComponent<LiveText>().source = [] {
    const GeneralManager* gm = GeneralManager::Instance();
    if (!gm || gm->getTotalCarCount() == 0) return std::string();
    return std::to_string(gm->getCurrentCarIndex() + 1) + "/" +
           std::to_string(gm->getTotalCarCount());
  };
  // The paint toggle sits under the car's name.
  MakeButton(p, "Paint", kTop, {l.portrait ? 0.f : 230.f, l.portrait ? -170.f : -150.f}, {220, 60},
             "PAINT", OnGame([](GameManager& g) { g.ToggleCarColor(); }), palette::kButtonDark,
             palette::kText);
  Button& back = MakeButton(p, "Back", kBottom,
                            {l.portrait ? 0.f : -380.f, l.portrait ? row - l.gap() : row + l.gap()},
                            b, "BACK", OnGame([](GameManager& g) { g.BackFromCarsMenu(); }),
                            palette::kButtonDark, palette::kText);
  // Left and Right browse, so in landscape, where the three share a row, Down
  // and Up walk START, STAGE and BACK in the order portrait stacks them.
  start.selectOnDown = &stage;
  stage.selectOnUp = &start;
  stage.selectOnDown = &back;
  back.selectOnUp = &stage;
  // Left and Right (arrows, d-pad) browse the cars; Up and Down move the focus.
  p.AddComponent<NavigationHandler>().onNavigate = [](NavDirection d) {
    if (d != NavDirection::Left && d != NavDirection::Right) return false;
    if (GameManager* g = GameManager::Instance()) g->BrowseCars(d == NavDirection::Left ? -1 : 1);
    return true;
  };
  return p;
}

// Under the stage's name: its record and stars, the player's total of stars in
// the corner, and over the stage a lock with the stars it needs.
void StageProgress(GameObject& p, const Layout& l) {
  auto& stars = p.AddComponent<StageMenuStars>();
  stars.myText = &MakeText(p, "StageRecord", kTop, {0, -172}, {500, 44}, "", 34.f, HAlign::Center,
                           palette::kAccent);
  stars.trophyText = &MakeText(p, "StageTrophies", kTop, {0, -275}, {500, 34}, "", 24.f);
  const float gap = 56.f;
  for (int i = 0; i < 5; ++i) {
    stars.myStars.emplace_back(&MakeImage(p, "StageStar" + std::to_string(i), kTop,
                                          {(static_cast<float>(i) - 2.f) * gap, -222}, {48, 48},
                                          stars.inactiveCol, StarSprite()));
  }

  const Vec2 corner{1.f, 1.f};
  auto& total = p.AddComponent<TotalStarCount>();
  // On a dark plate: the stage behind it may be snow.
  MakeImage(p, "TotalStarsPlate", corner, {-24, -28}, {170, 72}, palette::kButtonDark);
  total.starIcon =
      &MakeImage(p, "TotalStarIcon", corner, {-130, -40}, {48, 48}, total.activeCol, StarSprite());
  total.myText = &MakeText(p, "TotalStars", corner, {-40, -39}, {80, 50}, "0", 40.f, HAlign::Left);

  RectTransform& lockRect = CreateUiObject(p.world(), "StageLockPanel", p);
  lockRect.Place(kCentre, {0, l.portrait ? 60.f : 20.f}, {360, 170});
  lockRect.gameObject().AddComponent<Panel>().color = palette::kBackdrop;
  GameObject& lockPanel = lockRect.gameObject();
  MakeText(lockPanel, "Locked", kTop, {0, -45}, {340, 60}, "LOCKED", 48.f, HAlign::Center,
           {1.f, 0.25f, 0.25f, 1.f});
  MakeImage(lockPanel, "LockStar", kCentre, {-40, -35}, {48, 48}, palette::kAccent, StarSprite());
  Text& need =
      MakeText(lockPanel, "LockStars", kCentre, {30, -35}, {100, 50}, "", 44.f, HAlign::Left);
  need.gameObject().AddComponent<StageLockText>().myText = &need;
  p.AddComponent<StageLock>().panel = &lockPanel;
}

GameObject& Stages(GameObject& root, const Layout& l) {
  GameObject& p = MakePanel(root, "StagesPanel", {0, 0, 0, 0}).gameObject();
  Text& name = MakeText(p, "StageName", kTop, {0, -90}, {900, 80}, "", 64.f);
  name.gameObject().AddComponent<LiveText>().source = [] {
    GeneralManager* gm = GeneralManager::Instance();
    const int i = gm ? gm->getCurrentStageIndex() : 0;
    return std::string(ZQData::mapNames[std::clamp(i, 0, ZQData::kStageCount - 1)]);
  };
  auto browse = [](int direction) {
    return [direction] {
      // The library shows the next stage at once; without one the index alone
      // moves and the stage follows at the next load.
      if (StageLibrary* library = StageLibrary::Instance()) {
        library->Browse(direction);
        return;
      }
      GeneralManager* gm = GeneralManager::Instance();
      if (!gm) return;
      const int n = ZQData::kStageCount;
      gm->setCurrentStageIndex(((gm->getCurrentStageIndex() + direction) % n + n) % n);
      if (SoundManager* s = SoundManager::Instance()) s->MenuClick();
    };
  };
  StageProgress(p, l);
  const Vec2 arrow{110, 110};
  const float side = l.portrait ? 250.f : 520.f;
  MakeButton(p, "Previous", kCentre, {-side, 0}, arrow, "<", browse(-1), palette::kButtonDark,
             palette::kText)
      .navigable = false;
  MakeButton(p, "Next", kCentre, {side, 0}, arrow, ">", browse(+1), palette::kButtonDark,
             palette::kText)
      .navigable = false;
  const Vec2 b = l.button();
  const float row = l.portrait ? 260.f : 110.f;
  MakeButton(p, "Start", kBottom, {0, row + l.gap()}, b, "START",
             OnGame([](GameManager& g) { g.CarSelectionDone(); }))
      .focusFirst = true;
  MakeButton(p, "Cars", kBottom, {0, row}, b, "CARS", OnGame([](GameManager& g) {
               g.SetLevelSelectPhase(false);
               g.ForBothCanvases([](CanvasMenu& c) { c.SwitchCarAndStagePanels(); });
             }),
             palette::kButtonDark, palette::kText);
  // The score table of every stage and the trophy room, on screens of their own:
  // either side of CARS in landscape, side by side under it in portrait.
  const Vec2 half{b.x * 0.5f + 100.f, b.y};
  MakeButton(p, "Scores", kBottom,
             l.portrait ? Vec2{half.x * 0.5f + 8.f, row - l.gap()} : Vec2{380.f, row},
             l.portrait ? half : b, "SCORES",
             OnGame([](GameManager& g) { g.ChangeScene("table"); }), palette::kButtonDark,
             palette::kText);
  Button& trophies = MakeButton(
      p, "Trophies", kBottom,
      l.portrait ? Vec2{-half.x * 0.5f - 8.f, row - l.gap()} : Vec2{-380.f, row},
      l.portrait ? half : b, "TROPHIES", OnGame([](GameManager& g) { g.ChangeScene("trophies"); }),
      palette::kButtonDark, palette::kText);
  trophies.gameObject().AddComponent<TrophyRoomButton>();
  p.AddComponent<NavigationHandler>().onNavigate = [browse](NavDirection d) {
    if (d != NavDirection::Left && d != NavDirection::Right) return false;
    browse(d == NavDirection::Left ? -1 : 1)();
    return true;
  };
  return p;
}

GameObject& WhatsNew(GameObject& root, const Layout& l) {
  GameObject& p = MakePanel(root, "WhatsNewPanel", palette::kBackdrop).gameObject();
  MakeText(p, "Heading", kTop, {0, -120}, {800, 90}, "WHAT'S NEW", 64.f);
  MakeText(p, "Body", kCentre, {0, 40}, {l.portrait ? 620.f : 900.f, 400},
           "EIGHT STAGES, 63 CARS\nAND A LOT OF ANGRY COPS.\n\n<color=#FFBD00>HOW LONG CAN YOU "
           "SURVIVE?</color>",
           34.f);
  MakeButton(p, "Back", kBottom, {0, 140}, l.button(), "BACK",
             OnGame([](GameManager& g) { g.BackFromWhatsNew(); }));
  return p;
}

GameObject& Game(GameObject& root, const Layout&) {
  // Filled with the head-up display by BuildGameHud.
  return MakePanel(root, "GamePanel", {0, 0, 0, 0}).gameObject();
}

GameObject& Guide(GameObject& root, const Layout& l) {
  GameObject& p = MakePanel(root, "GuidePanel", {0, 0, 0, 0}).gameObject();
  // On a dark plate: the hint sits over the world, which may be snow or sand.
  // Above the powerup's guide (at 40 / 190 from the bottom, 90 high), which a
  // pickup in the first seconds shows while this is still up.
  const Vec2 size{l.portrait ? 700.f : 1000.f, l.portrait ? 110.f : 90.f};
  RectTransform& plate = CreateUiObject(p.world(), "HintPlate", p);
  plate.Place(kBottom, {0, l.portrait ? 290.f : 140.f}, size);
  Panel& shade = plate.gameObject().AddComponent<Panel>();
  shade.color = {0.f, 0.f, 0.f, 0.55f};
  shade.raycastTarget = false;
  Text& hint = MakeText(plate.gameObject(), "Hint", kCentre, {0, 0}, size - Vec2{24, 12},
                        "TOUCH LEFT OR RIGHT TO STEER", 26.f);
  hint.bestFit = true;
  hint.minSize = 14.f;
  hint.maxSize = 26.f;
  // The plate goes with its hint once the player has steered.
  plate.gameObject().AddComponent<ControlHint>().kind = ControlHint::Kind::Steer;
  return p;
}

GameObject& Pause(GameObject& root, const Layout& l) {
  GameObject& p = MakePanel(root, "PausePanel", palette::kBackdrop).gameObject();
  MakeText(p, "Heading", kTop, {0, -160}, {800, 110}, "PAUSED", 96.f);
  MakeButton(p, "Resume", kCentre, {0, 0}, l.button(), "RESUME",
             OnGame([](GameManager& g) { g.PauseToggle(); }))
      .focusFirst = true;
  MakeButton(p, "Quit", kCentre, {0, -l.gap()}, l.button(), "QUIT TO TITLE",
             OnGame([](GameManager& g) { g.BackToTitle(); }), palette::kButtonDark, palette::kText);
  return p;
}

}  // namespace

void BuildMenuPanels(CanvasMenu& canvas, bool portrait) {
  GameObject& root = canvas.gameObject();
  const Layout l{portrait};
  canvas.panel(MenuType::title) = &Title(root, l);
  canvas.panel(MenuType::options) = &Options(root, l, canvas);
  canvas.panel(MenuType::cars) = &Cars(root, l);
  canvas.panel(MenuType::stages) = &Stages(root, l);
  canvas.menuNotice = &MakeNotice(root, l);
  canvas.panel(MenuType::whatsnew) = &WhatsNew(root, l);
  canvas.panel(MenuType::game) = &Game(root, l);
  canvas.panel(MenuType::guide) = &Guide(root, l);
  canvas.panel(MenuType::pause) = &Pause(root, l);
  Button& pause = MakeButton(*canvas.panel(MenuType::game), "PauseButton", {1, 1}, {-70, -60},
                             {90, 80}, "II", OnGame([](GameManager& g) { g.PauseToggle(); }),
                             palette::kButtonDark, palette::kText);
  // Kept out of the focus: Submit (pad A, the drift input too) must not pause.
  pause.navigable = false;
  canvas.pauseButton = &pause.gameObject();
  BuildGameHud(canvas, *canvas.panel(MenuType::game), portrait);
}

}  // namespace pursuit::content
