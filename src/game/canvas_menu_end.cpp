// The end of a run on a canvas: the game-over texts with the records, the
// restart screen, the medal stars and the rank label.
#include <charconv>
#include <string>

#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/canvas_menu.h"
#include "game/collect_meter.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "progress/table_entry.h"

namespace pursuit {

namespace {

// The rounds stage: its record is the round reached.
constexpr int kRoundsStage = 7;

// A float in plain decimal form, as short as it reads back (12.5, 3, 1234.56).
std::string Plain(float v) {
  char buf[48];
  // A number that does not fit the buffer comes out as "0".
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

void SetText(const Ref<Text>& ref, std::string_view value) {
  if (Text* t = ref.get()) t->SetText(value);
}
void SetObjectActive(const Ref<Text>& ref, bool on) {
  if (Text* t = ref.get()) t->gameObject().SetActive(on);
}

}  // namespace

// Only clears the run display. The overloads taking a level write the result texts.
void CanvasMenu::GameOver() {
  SetRoundTitle(false, "");
  UpdateCollectMeter(false, 0.f);
  TogglePauseButton(false);
  TopLeftVisibility(false);
}

// `level` counts from zero, the stored round from one. With level 4 and a record of 3, 5 is stored
// and 3 returned; a second call returns 5. Other stages store nothing but still get the old value
// back.
int CanvasMenu::StoreHighestRound(int level) {
  const int before = Prefs::GetInt(pref::kHighestRound);
  const GeneralManager* general = GeneralManager::Instance();
  const int stage = general ? general->getCurrentStageIndex() : 0;
  if (stage == kRoundsStage && before < level + 1) Prefs::SetInt(pref::kHighestRound, level + 1);
  return before;
}

// The record is stored before the texts are built, so a second canvas calling this would no longer
// see a new record. For both canvases, store once and pass the result to the other overload.
void CanvasMenu::GameOver(int level) { GameOver(level, StoreHighestRound(level)); }

void CanvasMenu::GameOver(int level, int previousHighestRound) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  SetObjectActive(bustedTitle, false);
  SetText(bustedTime, gm->getFormattedTime());
  // A negative score switches the stars off; RestartPhase lights them later from the run's time.
  ColorStars(-1.f);

  const GeneralManager* general = GeneralManager::Instance();
  const int stage = general ? general->getCurrentStageIndex() : 0;
  std::string text;
  if (stage == kRoundsStage) {
    const int round = level + 1;
    text = "CAR CRASHED IN ROUND: " + std::to_string(round);
    // Equalling the old record is not a new one: round 5 against 5 shows "RECORD: 5".
    if (previousHighestRound < round) {
      text += "\n<color=#FFFF00FF>NEW RECORD!</color>";
    } else {
      text += "\nRECORD: " + std::to_string(previousHighestRound);
    }
  } else {
    const float bestDist = Prefs::GetFloat(pref::kBestDist);
    const int bestCrashes = Prefs::GetInt(pref::kBestCrashCount);
    // Equality counts as yellow, so a record run is highlighted whether or not its distance has
    // already been stored.
    text = gm->run().playerTopDist >= bestDist ? "<color=#FFEE00FF>" : "<color=#FFFFFFFF>";
    text += "TOP DISTANCE " + Plain(gm->run().playerTopDist) + " / RECORD " + Plain(bestDist) +
            "</color>\n";
    // The test is reversed but the rule is the same: 12 crashes against a record of 12 is yellow,
    // 11 is white.
    text += gm->run().carCrashes < bestCrashes ? "<color=#FFFFFFFF>" : "<color=#FFEE00FF>";
    text += std::to_string(gm->run().carCrashes);
    text += gm->run().carCrashes < 2 ? " CAR CRASH / RECORD " : " CAR CRASHES / RECORD ";
    text += std::to_string(bestCrashes) + "</color>";
  }
  SetText(bustedDist, text);
  SetText(rank, "");
}

void CanvasMenu::GameOverUI(bool on) {
  SetObjectActive(bustedTitle, on);
  SetObjectActive(bustedTime, on);
  SetObjectActive(bustedDist, on);
  // The medal is switched by its image component, the texts by their whole objects.
  if (Image* medal = bustedMedal.get()) medal->SetEnabled(on);
  // The rank label is kept up to date but never shown.
  SetObjectActive(rank, false);
}

void CanvasMenu::RestartPhase() {
  UpdateHighscoreText();
  Bg(true);
  GameOverUI(true);
  // The steering hint would show through the restart screen's dark backdrop,
  // under its own prompt.
  ToggleMenu(MenuType::guide, false);
  if (Image* bar = itemBarRenderer.get()) bar->SetEnabled(false);
  if (const GameManager* gm = GameManager::Instance()) ColorStars(gm->run().myTime);
}

int CanvasMenu::MedalCount(float score) const { return TableEntry::MedalRating(score); }

// Negative hides the stars, while zero or more shows them all and lights the first ones. A medal
// count of 3 with five stars lights indices 0 to 2 and leaves 3 and 4 dark.
void CanvasMenu::ColorStars(float score) {
  if (score < 0.f) {
    for (const Ref<Image>& s : stars) {
      if (Image* star = s.get()) {
        star->SetEnabled(false);
        star->color = inactiveCol;
      }
    }
    return;
  }
  const int m = MedalCount(score);
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    if (Image* star = stars[i].get()) {
      star->SetEnabled(true);
      star->color = i < m ? activeCol : inactiveCol;
    }
  }
}

void CanvasMenu::UpdateRank() {
  if (Text* t = rank.get()) t->SetText(Prefs::GetString(pref::kRecentRank));
}

}  // namespace pursuit
