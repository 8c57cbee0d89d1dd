/*
 * Each frame, sizes the bar to the canvas, turns the run's clock into progress towards the next
 * stage medal, and paints the fill and the handle from it. ProgressAt holds the medal limits and
 * needs no state; Update keeps its result in value_ and the bright flag in active_. Without a game
 * manager the clock counts as 0.
 */
#include "game/star_bar.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/table_manager.h"
#include "progress/zq_data.h"

namespace pursuit {

StarBar::Progress StarBar::ProgressAt(float t) {
  // Each stage medal's span: from the one below to its own limit.
  struct Span {
    float from, to;
    int level;
  };
  constexpr Span kSpans[] = {
      {0.f, 30.f, 1}, {30.f, 50.f, 2}, {50.f, 70.f, 3}, {70.f, 90.f, 4}, {90.f, 120.f, 5}};
  for (const Span& s : kSpans) {
    // The first limit above t wins, so a time exactly on a limit belongs to the next medal. At 40
    // the second span matches: (40 - 30) / 20 gives 0.5 and level 2.
    if (t < s.to) return {std::max(0.f, (t - s.from) / (s.to - s.from)), s.level};
  }
  return {1.f, 6};
}

void StarBar::Update() {
  RectTransform* bar = myTransform ? myTransform.get() : GetComponent<RectTransform>();
  const Screen* screen = Screen::current();
  if (bar && screen) {
    const Vec2 size{static_cast<float>(screen->width()), static_cast<float>(screen->height())};
    const Canvas* canvas = myCanvas.get();
    const float width = (canvas ? canvas->Size(size).x : size.x) - 2.f * padding;
    bar->sizeDelta = {std::max(0.f, width), h};
  }
  const GameManager* gm = GameManager::Instance();
  const Progress p = ProgressAt(gm ? gm->run().myTime : 0.f);
  value_ = p.value;
  active_ = false;
  // Level 6 has no medal left to win, so the bar stays full in the inactive colour.
  if (p.level <= 5) {
    const TableManager* table = TableManager::Instance();
    const GeneralManager* general = GeneralManager::Instance();
    const int stage =
        std::clamp(general ? general->getCurrentStageIndex() : 0, 0, ZQData::kStageCount - 1);
    const std::string_view map = ZQData::mapNames[static_cast<size_t>(stage)];
    // Bright while the run heads for a medal this stage has not given yet.
    active_ = !table || table->getHighestMedal(map) < p.level;
  }
  const Color c = active_ ? activeCol : inactiveCol;
  if (Image* f = fill.get()) {
    f->filled = true;
    f->fillMethod = FillMethod::Horizontal;
    f->fillAmount = value_;
    f->color = c;
  }
  if (Image* knob = handle.get()) {
    knob->color = c;
    if (RectTransform* rt = knob->GetComponent<RectTransform>(); rt && bar) {
      // Both anchors at the progress, with no offset, keep the handle on the fill's end whatever
      // the bar's width.
      rt->anchorMin = rt->anchorMax = Vec2{value_, 0.5f};
      rt->anchoredPosition = {0.f, 0.f};
    }
  }
}

void StarBar::RemapRefs(RefRemap& remap) {
  remap(myCanvas);
  remap(myTransform);
  remap(fill);
  remap(handle);
}

}  // namespace pursuit
