// The per-frame display of a canvas: the top-left texts and their record
// colours, the banners that clear themselves, and the flicker cycle. Written
// into existing strings and a scratch buffer, so a steady frame allocates
// nothing.
#include <charconv>
#include <cstring>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/canvas_menu.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"

namespace pursuit {

namespace {

// `prefix` followed by the number, into `buf`; the view points into `buf`.
template <typename T>
std::string_view Compose(std::array<char, 48>& buf, std::string_view prefix, T value) {
  std::memcpy(buf.data(), prefix.data(), prefix.size());
  char* first = buf.data() + prefix.size();
  char* last = buf.data() + buf.size();
  std::to_chars_result r{};
  if constexpr (std::is_floating_point_v<T>) {
    // Plain decimal form, as short as it reads back: 12.5, 3, 1234.56.
    r = std::to_chars(first, last, value, std::chars_format::fixed);
  } else {
    r = std::to_chars(first, last, value);
  }
  if (r.ec != std::errc()) return prefix;
  return {buf.data(), static_cast<size_t>(r.ptr - buf.data())};
}

void SetColor(Text* t, const Color& c) {
  if (t) t->color = c;
}

}  // namespace

Color CanvasMenu::FlickerColor() {
  const float now = gameTime();
  if (now > nextFlicker) {
    fadeColor = flickerColors[currCol];
    currCol = (currCol + 1) % static_cast<int>(flickerColors.size());
    nextFlicker = now + flickerRate;
  }
  return fadeColor;
}

void CanvasMenu::Update() {
  const GeneralManager* general = GeneralManager::Instance();
  const bool portrait = general && general->isPortrait();
  if (portrait != isPortraitCanvas) return;
  if (Text* notice = menuNotice.get();
      notice && !notice->text.empty() && world().time().realTime() > menuNoticeHideAt)
    MenuNotice("", 0.f);
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  UpdateTopLeft(*gm);
  UpdateRunTexts(gm->isGameStarted() && !gm->isGameOver());
}

void CanvasMenu::UpdateTopLeft(const GameManager& gm) {
  Text* clock = tmproTimeCode.get();
  Text* dist = tmproDistance.get();
  Text* cars = tmproCarCrashCount.get();
  if (clock) {
    const auto& chars = MyUtils::floatToTimecodeChars(gm.run().myTime);
    clock->SetText(std::string_view(chars.data(), chars.size()));
  }
  if (dist) dist->SetText(Compose(scratch_, "DIST: ", gm.run().playerTopDist));
  if (cars) cars->SetText(Compose(scratch_, "CARS: ", gm.run().carCrashes));
  if (Text* item = tmproPowerupName.get()) {
    item->SetText(gm.isItemPicked() ? std::string_view(gm.getCurrentItemName())
                                    : std::string_view());
  }
  UpdateItemIcon(gm);

  if (gm.isEnemyClose()) {
    // A pursuer close by: the clock warns, the rest keep their colours.
    SetColor(clock, red);
    return;
  }
  SetColor(clock, gm.run().myTime > gm.run().previousRecord ? yellow : white);
  SetColor(dist, gm.run().playerTopDist > gm.run().previousDistRecord ? yellow : white);
  SetColor(cars, gm.run().carCrashes > gm.run().previousCrashRecord ? yellow : white);
}

void CanvasMenu::UpdateItemIcon(const GameManager& gm) {
  Image* icon = itemIcon.get();
  if (!icon) return;
  int index = gm.getCarriedItemIndex();
  const bool inRun = gm.isGameStarted() && !gm.isGameOver();
  if (index < 0 && gm.run().itemActive) index = gm.currentActiveItem();
  if (!inRun || index < 0 || index >= static_cast<int>(itemIcons.size())) index = -1;
  if (index != shownIcon) {
    shownIcon = index;
    if (index >= 0) icon->SetSprite(itemIcons[static_cast<size_t>(index)]);
    icon->SetEnabled(index >= 0);
  }
  // A running powerup's icon is shown dimmed: it is no longer in hand.
  icon->color.a = gm.isItemPicked() ? 1.f : 0.55f;
}

void CanvasMenu::UpdateRunTexts(bool inRun) {
  Text* item = itemNameTitle.get();
  Text* combo = comboText.get();
  Text* step = timeStepTitle.get();
  if (!inRun) {
    if (item) item->SetText("");
    if (Text* notice = specialNameTitle.get()) notice->SetText("");
    if (combo) combo->SetText("");
    if (step) step->SetText("");
    return;
  }
  const float now = gameTime();
  if (item && now > itemNameHideAt) item->SetText("");
  if (now > comboTextHideAt) {
    if (combo) combo->SetText("");
    wreckingBallHitting = false;
  } else if (combo) {
    combo->color = wreckingBallHitting ? white : FlickerColor();
  }
  if (now <= timeStepHideAt) {
    if (step) step->color = FlickerColor();
    return;
  }
  if (step) step->SetText("");
}

}  // namespace pursuit
