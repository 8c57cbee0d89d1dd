/*
 * Keeps the stage menu's stars, best time, trophy count and lock displays in step with the
 * selected stage. The selection and its unlock state are polled each frame rather than announced.
 * The star row redraws only when the stage differs from the one drawn last, while the total and
 * the lock displays are refreshed on every update.
 */
#include "game/stage_menu_stars.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "progress/score_manager.h"
#include "progress/table_manager.h"
#include "progress/trophy_manager.h"

namespace pursuit {

namespace {
int SelectedStage() {
  const GeneralManager* general = GeneralManager::Instance();
  return general ? general->getCurrentStageIndex() : 0;
}
bool SelectedStageOpen() {
  // Without a table manager every stage counts as open, so the lock panel stays hidden.
  const TableManager* table = TableManager::Instance();
  return !table || table->isUnlocked();
}
}  // namespace

void StageMenuStars::Start() { Redraw(); }

void StageMenuStars::Redraw() {
  const int stage = SelectedStage();
  // Remembering the drawn stage is what keeps Update from redrawing each frame.
  prev = stage;
  const ScoreManager* scores = ScoreManager::Instance();
  const TableManager* table = TableManager::Instance();
  if (Text* t = myText.get()) {
    t->SetText(MyUtils::floatToTimecodeString(scores ? scores->getHighscore(stage) : 0.f));
  }
  if (Text* t = trophyText.get()) {
    // A stage without trophies (the rounds stage) shows no count.
    const TrophyManager* trophies = TrophyManager::Instance();
    const int available = trophies ? trophies->howManyDifferentAvailableOnLevel(stage) : 0;
    t->gameObject().SetActive(available > 0);
    t->SetText(available > 0
                   ? "TROPHIES: " + std::to_string(trophies->howManyDifferentFoundOnLevel(stage)) +
                         "/" + std::to_string(available)
                   : std::string());
  }
  // Clamped to the images there are: a rating of 5 with three stars lights three, and a negative
  // one lights none.
  const int n =
      std::clamp(table ? table->getStageStars(stage) : 0, 0, static_cast<int>(myStars.size()));
  for (int i = 0; i < static_cast<int>(myStars.size()); ++i) {
    if (Image* star = myStars[static_cast<size_t>(i)].get())
      star->color = i < n ? activeCol : inactiveCol;
  }
}

void StageMenuStars::Update() {
  if (!SelectedStageOpen()) {
    for (const Ref<Image>& s : myStars) {
      // Only the alpha is cleared; Redraw assigns the whole colour again and so brings the star
      // back.
      if (Image* star = s.get()) star->color.a = 0.f;
    }
    if (Text* t = myText.get()) t->SetText("");
    if (Text* t = trophyText.get()) {
      t->SetText("");
      t->gameObject().SetActive(false);
    }
    // A value unlike the selected index, so that the first update after the stage opens redraws
    // even if the selection has not moved.
    prev = 999;
    return;
  }
  if (SelectedStage() != prev) Redraw();
}

void StageMenuStars::RemapRefs(RefRemap& remap) {
  for (Ref<Image>& s : myStars) remap(s);
  remap(myText);
  remap(trophyText);
}

void TotalStarCount::Update() {
  const TableManager* table = TableManager::Instance();
  const int total = table ? table->getTotalCount() : 0;
  // A negative total blanks the number and dims the icon; zero is shown as a real count.
  if (Text* t = myText.get()) t->SetText(total >= 0 ? std::to_string(total) : std::string());
  if (Image* icon = starIcon.get()) icon->color = total >= 0 ? activeCol : inactiveCol;
}

void TotalStarCount::RemapRefs(RefRemap& remap) {
  remap(myText);
  remap(starIcon);
}

void StageLock::Update() {
  GameObject* p = panel.get();
  if (!p) return;
  const bool locked = !SelectedStageOpen();
  // Switches the panel only when its state is wrong, not on every frame.
  if (p->activeSelf() != locked) p->SetActive(locked);
}

void StageLockText::Update() {
  const TableManager* table = TableManager::Instance();
  if (Text* t = myText.get()) t->SetText(std::to_string(table ? table->getCurrentMedalLock() : 0));
}

}  // namespace pursuit
