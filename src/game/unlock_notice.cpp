/*
 * Picks an unlock text from the stored keys and flickers it on a label; the keys are read again on
 * each shown frame, and the label is blanked outside the game-over window.
 */
#include "game/unlock_notice.h"

#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "progress/pref_keys.h"

namespace pursuit {

std::string UnlockNotice::NoticeText() {
  if (!Prefs::HasKey(pref::kUnlockedSomething)) return "";
  // kUnlockedSomething gates both texts; with both keys set, the stage text wins over the stored
  // name.
  if (Prefs::HasKey(pref::kUnlockedStage)) return "STAGE UNLOCKED!";
  return "\"" + Prefs::GetString(pref::kUnlockedSomething) + "\"\nUNLOCKED!";
}

void UnlockNotice::Update() {
  Text* t = label ? label.get() : GetComponent<Text>();
  if (!t) return;
  const GameManager* gm = GameManager::Instance();
  const bool shown = gm && gm->isGameOver() && !gm->timeSinceGameOver(kShownSeconds);
  if (!shown) {
    if (!t->text.empty()) t->SetText("");
    return;
  }
  t->SetText(NoticeText());
  const double now = world().time().realTime();
  if (now >= nextFlicker_) {
    nextFlicker_ = now + flickerRate;
    colour_ = (colour_ + 1) % colors.size();
  }
  t->color = colors[colour_];
}

}  // namespace pursuit
