#include "content/game_hud.h"

#include "components/ui_anim_move.h"
#include "content/hud_sprites.h"
#include "content/items/powerup_icons.h"
#include "content/ui_kit.h"
#include "engine/ui/ui_objects.h"
#include "game/bonus_item.h"
#include "game/canvas_menu.h"
#include "game/collect_meter.h"
#include "game/control_hints.h"
#include "game/game_manager.h"
#include "game/game_medal.h"
#include "game/star_bar.h"
#include "game/unlock_notice.h"

namespace pursuit::content {

namespace {

constexpr Vec2 kTopLeft{0.f, 1.f};
constexpr Vec2 kTop{0.5f, 1.f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.f};
constexpr Color kShade{0.f, 0.f, 0.f, 0.45f};

// Sizes that read on a phone held either way and on a desktop window.
struct HudLayout {
  bool portrait;
  float clock() const { return portrait ? 60.f : 56.f; }
  float line() const { return portrait ? 30.f : 26.f; }
  float banner() const { return portrait ? 84.f : 96.f; }
  float width() const { return portrait ? 700.f : 1100.f; }
};

void TopLeft(CanvasMenu& c, GameObject& panel, const HudLayout& l) {
  const float x = 24.f;
  float y = -14.f;
  // A plate under the clock, the counts, the powerup's name and the record:
  // they sit over the world, which may be white snow or the light rounds floor.
  const float plateHeight =
      l.clock() * 1.15f + l.line() * 1.3f * 3.f + l.line() * 0.8f * 2.4f + 8.f;
  Image& plate = MakeImage(panel, "TopLeftPlate", kTopLeft, {x - 14.f, y + 6.f},
                           {l.portrait ? 330.f : 310.f, plateHeight}, kShade);
  c.topLeftPlate = &plate.gameObject();
  Text& clock = MakeText(panel, "TimeCode", kTopLeft, {x, y}, {320, l.clock() * 1.15f}, "00:00.00",
                         l.clock(), HAlign::Left);
  c.tmproTimeCode = &clock;
  y -= l.clock() * 1.15f;
  const float h = l.line() * 1.3f;
  auto line = [&](const char* name, const char* text, Color color = palette::kText) -> Text& {
    Text& t =
        MakeText(panel, name, kTopLeft, {x, y}, {460, h}, text, l.line(), HAlign::Left, color);
    y -= h;
    return t;
  };
  c.tmproDistance = &line("Distance", "DIST: 0");
  c.tmproCarCrashCount = &line("CarCrashCount", "CARS: 0");
  c.tmproPowerupName = &line("PowerupName", "", palette::kAccent);
  Text& record = MakeText(panel, "RecordTimeCode", kTopLeft, {x, y}, {460, h * 2.f}, "",
                          l.line() * 0.8f, HAlign::Left, {1.f, 1.f, 1.f, 0.75f});
  record.vAlign = VAlign::Top;
  c.tmproRecordTimeCode = &record;
}

void RoundDisplay(CanvasMenu& c, GameObject& panel, const HudLayout& l) {
  // Top centre in landscape; in portrait below the top-left texts, which fill the width.
  const float top = l.portrait ? -300.f : -18.f;
  Text& title = MakeText(panel, "RoundTitle", kTop, {0, top}, {500, 60}, "", 48.f);
  c.roundTitle = &title;
  const float y = top - 64.f;
  GameObject& meterRoot = CreateUiObject(panel.world(), "CollectMeter", panel).gameObject();
  meterRoot.GetComponent<RectTransform>()->Place(kTop, {0, y}, {380, 22});
  // Wired while asleep, so it hides its parts when it wakes.
  meterRoot.SetActive(false);
  auto& meter = meterRoot.AddComponent<CollectMeter>();
  meter.bg = &MakeImage(meterRoot, "Bg", kCentre, {0, 0}, {388, 30}, kShade);
  Image& fg = MakeImage(meterRoot, "Fg", kCentre, {0, 0}, {380, 22}, palette::kAccent);
  fg.filled = true;
  meter.fg = &fg;
  meter.text = &MakeText(meterRoot, "Label", kCentre, {0, -32}, {380, 30}, "NEXT CAR", 22.f);
  c.collectMeter = &meter;
  meterRoot.SetActive(true);
}

void PowerupBar(CanvasMenu& c, GameObject& panel, const HudLayout& l) {
  // Shrinks towards its left end as the powerup runs out.
  const float width = l.portrait ? 420.f : 480.f;
  // Below the round title and meter of the rounds stage; in landscape a little
  // right of the middle, so that the badge clears the top-left plate.
  const float y = l.portrait ? -420.f : -172.f;
  const float left = -width * 0.5f + (l.portrait ? 0.f : 30.f);
  Image& bar = MakeImage(panel, "ItemBar", kTop, {left, y}, {width, 16}, {0.f, 1.f, 1.f, 0.9f});
  RectTransform& rect = *bar.GetComponent<RectTransform>();
  rect.pivot = {0.f, 1.f};
  bar.gameObject().transform.SetLocalScale({0.f, 1.f, 1.f});
  bar.SetEnabled(false);
  c.itemBar = &rect;
  c.itemBarRenderer = &bar;

  // The powerup's badge left of the bar; a tap on it fires the carried powerup.
  const float size = l.portrait ? 96.f : 84.f;
  Image& icon = MakeImage(panel, "ItemIcon", kTop,
                          {left - size * 0.5f - 14.f, y + size * 0.5f - 8.f}, {size, size}, kWhite);
  icon.raycastTarget = true;
  icon.SetEnabled(false);
  auto& use = icon.gameObject().AddComponent<Button>();
  use.navigable = false;  // a touch target; keys and pads fire through the use input
  use.AddListener([] {
    if (GameManager* gm = GameManager::Instance()) gm->ItemActivated();
  });
  c.itemIcon = &icon;
  c.itemIcons.reserve(kItemCount);
  for (int i = 0; i < kItemCount; ++i) c.itemIcons.push_back(PowerupIcon(i));
}

void Banners(CanvasMenu& c, GameObject& panel, const HudLayout& l) {
  // Each banner rises 140 units from where it is placed when it plays.
  Text& step = MakeText(panel, "TimeStepTitle", kCentre, {0, l.portrait ? 80.f : 40.f},
                        {l.width(), l.banner() * 1.3f}, "", l.banner());
  c.timeStepTitle = &step;
  c.timeStepAnim = &step.gameObject().AddComponent<UIAnimMove>();
  Text& item =
      MakeText(panel, "ItemNameTitle", kCentre, {0, l.portrait ? -260.f : -200.f}, {l.width(), 80},
               "", l.portrait ? 52.f : 56.f, HAlign::Center, palette::kAccent);
  c.itemNameTitle = &item;
  c.itemNameAnim = &item.gameObject().AddComponent<UIAnimMove>();

  Text& notice =
      MakeText(panel, "SpecialName", kBottom, {0, l.portrait ? 300.f : 150.f}, {l.width(), 90}, "",
               l.portrait ? 32.f : 30.f, HAlign::Center, {1, 1, 1, 0});
  c.specialNameTitle = &notice;

  Text& warning = MakeText(panel, "WarningText", kCentre, {0, l.portrait ? 260.f : 170.f},
                           {700, 70}, "WATCH OUT!", 54.f, HAlign::Center, {1.f, 0.2f, 0.15f, 1.f});
  warning.gameObject().SetActive(false);
  c.warningText = &warning.gameObject();

  GameObject& guide = CreateUiObject(panel.world(), "ItemGuide", panel).gameObject();
  guide.GetComponent<RectTransform>()->Place(kBottom, {0, l.portrait ? 190.f : 40.f}, {640, 90});
  guide.AddComponent<Panel>().color = kShade;
  c.itemPickedName = &MakeText(guide, "ItemPickedName", kCentre, {0, 18}, {620, 44}, "", 34.f,
                               HAlign::Center, palette::kAccent);
  Text& howTo = MakeText(guide, "HowTo", kCentre, {0, -22}, {620, 30},
                         "TAP WITH TWO FINGERS TO USE IT", 20.f);
  auto& howToHint = howTo.gameObject().AddComponent<ControlHint>();
  howToHint.kind = ControlHint::Kind::UseItem;
  howToHint.Refresh();  // written now: the guide first shows at a pickup mid-chase
  guide.SetActive(false);
  c.itemGuide = &guide;
}

void RestartScreen(CanvasMenu& c, GameObject& root, const HudLayout& l) {
  RectTransform& bgRect = MakePanel(root, "RestartScreen", {0.02f, 0.03f, 0.08f, 0.78f});
  Image* bgImage = bgRect.GetComponent<Image>();
  c.bg = bgImage;
  GameObject& bg = bgRect.gameObject();
  const float top = l.portrait ? -200.f : -70.f;
  Text& title = MakeText(bg, "BustedTitle", kTop, {0, top}, {900, 120}, "BUSTED!", 104.f,
                         HAlign::Center, {1.f, 0.25f, 0.2f, 1.f});
  c.bustedTitle = &title;
  Text& time = MakeText(bg, "BustedTime", kTop, {0, top - 120}, {700, 110}, "", 92.f);
  c.bustedTime = &time;

  // The medal: a disc that is drawn with the rest of the screen, and the bouncing
  // medal of the run's time on it.
  const float medalY = l.portrait ? 90.f : 40.f;
  Image& disc = MakeImage(bg, "BustedMedal", kCentre, {0, medalY}, {120, 120}, {1, 1, 1, 0.12f},
                          DiscSprite());
  c.bustedMedal = &disc;
  Image& medalImage = MakeImage(disc.gameObject(), "Medal", kCentre, {0, 0}, {104, 104}, kWhite);
  auto& medal = medalImage.gameObject().AddComponent<GameMedal>();
  for (int m = 0; m <= 5; ++m) medal.sprites.push_back(MedalSprite(m));
  medal.image = &medalImage;

  const float starY = medalY - 110.f;
  const float gap = 74.f;
  for (int i = 0; i < 5; ++i) {
    Image& star = MakeImage(bg, "Star" + std::to_string(i), kCentre,
                            {(static_cast<float>(i) - 2.f) * gap, starY}, {64, 64}, c.inactiveCol,
                            StarSprite());
    c.stars.emplace_back(&star);
  }
  Text& dist = MakeText(bg, "BustedDist", kCentre, {0, starY - 110.f}, {l.width(), 100}, "",
                        l.portrait ? 30.f : 32.f);
  dist.wrap = true;
  c.bustedDist = &dist;
  Text& rank = MakeText(bg, "Rank", kCentre, {0, starY - 170.f}, {400, 40}, "", 28.f);
  rank.gameObject().SetActive(false);
  c.rank = &rank;
  Text& again = MakeText(bg, "TapToRestart", kBottom, {0, l.portrait ? 180.f : 70.f},
                         {l.portrait ? 680.f : 1000.f, 60}, "TAP TO DRIVE AGAIN", 40.f,
                         HAlign::Center, palette::kAccent);
  again.bestFit = true;
  again.minSize = 18.f;
  again.maxSize = 40.f;
  again.gameObject().AddComponent<ControlHint>().kind = ControlHint::Kind::Restart;
  bg.SetActive(false);
}

// The medal progress bar along the bottom edge: a dark track, its fill and a
// star riding at the end of the fill.
void MedalBar(GameObject& panel, Canvas* canvas) {
  constexpr float kHeight = 12.f;
  Image& track =
      MakeImage(panel, "StarBar", kBottom, {0, 10.f + kHeight * 0.5f}, {1200, kHeight}, kShade);
  auto& bar = track.gameObject().AddComponent<StarBar>();
  bar.h = kHeight;
  bar.myCanvas = canvas;
  bar.myTransform = track.GetComponent<RectTransform>();
  Image& fill = MakeImage(track.gameObject(), "Fill", kCentre, {0, 0}, {0, 0}, bar.activeCol);
  fill.GetComponent<RectTransform>()->Stretch();
  bar.fill = &fill;
  bar.handle = &MakeImage(track.gameObject(), "Handle", {0.f, 0.5f}, {0, 0}, {30, 30},
                          bar.activeCol, StarSprite());
}

// What the run unlocked, over the game-over screen for its first seconds.
void UnlockNoticeLabel(GameObject& root, const HudLayout& l) {
  const Vec2 at = l.portrait ? Vec2{0, -300} : Vec2{400, 40};
  Text& label =
      MakeText(root, "UnlockNotice", kCentre, at, {420, 120}, "", l.portrait ? 40.f : 38.f);
  label.gameObject().AddComponent<UnlockNotice>().label = &label;
}

}  // namespace

void BuildGameHud(CanvasMenu& canvas, GameObject& gamePanel, bool portrait) {
  const HudLayout l{portrait};
  TopLeft(canvas, gamePanel, l);
  RoundDisplay(canvas, gamePanel, l);
  PowerupBar(canvas, gamePanel, l);
  Banners(canvas, gamePanel, l);

  // The combo text sits on the canvas itself, placed at the wreck on screen.
  GameObject& root = canvas.gameObject();
  Text& combo = MakeText(root, "ComboText", {0.f, 0.f}, {0, 0}, {520, 80}, "", 54.f);
  combo.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  canvas.comboText = &combo;
  canvas.comboTransform = combo.gameObject().GetComponent<RectTransform>();

  RestartScreen(canvas, root, l);
  MedalBar(gamePanel, canvas.GetComponent<Canvas>());
  UnlockNoticeLabel(root, l);
}

}  // namespace pursuit::content
