// The end of a run: the clock freezes, the device-wide records are kept when
// beaten, the run goes to the selected car's statistics and the save file, both
// canvases show the game-over texts, and after 2 s of real time a tap restarts
// (the restart phase of the per-frame dispatch). Also the stage events that
// unlock a car on the spot, and the stage's timed mode of extra pursuers.
//
// The score table, the stage highscores and the unlock challenges are managers
// of their own; a step whose manager is not in the game is skipped.
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"
#include "progress/score_manager.h"
#include "progress/table_manager.h"
#include "progress/zq_data.h"
#include "services/gp_manager.h"

namespace pursuit {

namespace {

constexpr float kBannerSeconds = 1.4f;
// Time achievements, highest first; a run reports only the highest it reached.
constexpr float kTimeThresholds[] = {180.f, 150.f, 120.f, 90.f, 60.f, 30.f};
constexpr const char* kTimeAchievements[] = {"achievement_three_minutes", "achievement_150_seconds",
                                             "achievement_two_minutes",   "achievement_90_seconds",
                                             "achievement_one_minute",    "achievement_30_seconds"};
constexpr float kNearStartDistance = 50.f;
constexpr float kNearStartSeconds = 30.f;
constexpr float kLongDistance = 1000.f;
constexpr int kDerbyWrecks = 100;
// The rank is asked for once the score report has had a moment to land.
constexpr float kRankFetchDelay = 1.2f;

// Unlocks a car on the spot; false when there is no progression manager.
bool UnlockCar(const std::string& name) {
  GeneralManager* general = GeneralManager::Instance();
  if (!general) return false;
  general->Unlock(name);
  return true;
}

void KeepIfGreater(std::string_view key, float value) {
  if (value > Prefs::GetFloat(key)) Prefs::SetFloat(key, value);
}
void KeepIfGreater(std::string_view key, int value) {
  if (value > Prefs::GetInt(key)) Prefs::SetInt(key, value);
}

}  // namespace

void GameManager::GameOver() {
  if (!run_.gameStarted) return;
  run_.gameStarted = false;
  HideArrow();
  RegulateTime();
  ForBothCanvases([](CanvasMenu& c) { c.GameOver(); });
  destroyPlayerClone();
  firstBootDone = true;
  Prefs::SetInt(pref::kFirstBootDone, 1);
  if (run_.gameOver) return;
  run_.gameOver = true;

  run_.gameOverTime = gameTime();
  run_.myTime = static_cast<float>(
      MyUtils::RoundHalfEven(static_cast<double>(run_.myTime) * 1000.0) / 1000.0);
  run_.gameOverDone = world().time().realTime() + kRestartDelay;

  // Device-wide records, each kept only when beaten.
  KeepIfGreater(pref::kBestTime, run_.myTime);
  KeepIfGreater(pref::kBestDist, run_.playerTopDist);
  KeepIfGreater(pref::kBestCrashCount, run_.carCrashes);
  KeepIfGreater(pref::kBestItemCount, run_.itemsPickedThisRound);
  KeepIfGreater(pref::kBestItemCountOnStage.For(std::to_string(Prefs::GetInt(pref::kStageIndex))),
                run_.itemsPickedThisRound);

  // The score table; its medal reaches Award, whose star check waits for the
  // highscore the score report stores.
  if (TableManager* table = TableManager::Instance()) {
    const GeneralManager* general = GeneralManager::Instance();
    int stage = general ? general->getCurrentStageIndex() : 0;
    if (stage < 0 || stage >= ZQData::kStageCount) stage = 0;
    table->AddEntry(std::string(ZQData::mapNames[static_cast<size_t>(stage)]),
                    general ? general->getCurrentCarName() : std::string("???"), run_.myTime);
  }
  ReportScore();
  StageUnlockNotice();

  if (run_.playerTopDist < kNearStartDistance && run_.myTime >= kNearStartSeconds) {
    ReportAchievement("achievement_hang_out_at_the_mall");
  }
  for (size_t i = 0; i < std::size(kTimeThresholds); ++i) {
    if (run_.myTime >= kTimeThresholds[i]) {
      ReportAchievement(kTimeAchievements[i]);
      break;
    }
  }
  if (run_.playerTopDist >= kLongDistance) ReportAchievement("achievement_1000_meters");
  if (run_.carCrashes >= kDerbyWrecks) ReportAchievement("achievement_destruction_derby");

  GameOverTexts(run_.level);

  if (GeneralManager* general = GeneralManager::Instance()) {
    general->UpdateCarSpecs(run_.myTime, run_.carCrashes, run_.playerTopDist,
                            run_.itemsPickedThisRound, run_.specialEncounterFound);
    general->UnlockQuery(run_.myTime, run_.carCrashes, run_.playerTopDist,
                         run_.itemsPickedThisRound, run_.specialEncounterFound);
    general->Save();
  }

  // The rank label waits for the games service's answer.
  Prefs::SetString(pref::kRecentRank, "...");
  Invoke("FetchRank", kRankFetchDelay, [] {
    const GeneralManager* general = GeneralManager::Instance();
    if (GPManager* gp = GPManager::Instance()) gp->LoadRank(general ? general->getStageIndex() : 0);
  });
}

void GameManager::ReportScore() {
  const GeneralManager* general = GeneralManager::Instance();
  const int stage = general ? general->getStageIndex() : 0;
  if (ScoreManager* scores = ScoreManager::Instance()) {
    scores->setHighscore(stage, run_.myTime);
    scores->GamePlayed();
    scores->Save();
    run_.newRecord = scores->wasNewRecord;
  }
  if (stage >= 0 && stage < ZQData::kStageCount) {
    KeepIfGreater(pref::kBestTimeOnStage.For(ZQData::stageKeys[static_cast<size_t>(stage)]),
                  run_.myTime);
  } else {
    log::Dev("ReportScore: invalid stage index {}", stage);
  }
  // The leaderboard's score is the clock in whole milliseconds.
  const int64_t score = static_cast<int64_t>(static_cast<double>(run_.myTime) * 1000.0);
  if (GPManager* gp = GPManager::Instance()) gp->ReportScore(stage, score);
}

void GameManager::ReportAchievement(std::string_view id) {
  log::Dev("ReportAchievement: {}", id);
  if (GPManager* gp = GPManager::Instance()) gp->UnlockAchievement(id);
}

void GameManager::Award(int id) {
  if (id == 0) return;
  // The star check is made once the run's highscore is stored (StageUnlockNotice).
  run_.awardNoted = true;
}

void GameManager::StageUnlockNotice() {
  if (!run_.awardNoted) return;
  run_.awardNoted = false;
  const TableManager* table = TableManager::Instance();
  if (!table ||
      table->getTotalCount() < Prefs::GetInt(pref::kNextLockedStage, TableManager::kNoLock)) {
    return;
  }
  Prefs::SetString(pref::kUnlockedSomething, "STAGE");
  Prefs::SetInt(pref::kUnlockedStage, table->getHighestStageUnlocked());
}

// --- cars unlocked during a run ------------------------------------------------------------

void GameManager::IcicleSurvived() {
  if (run_.gameOver) return;
  ++run_.icicleSurvived;
  if (run_.icicleSurvived > 9 && UnlockCar("SNOWCAT"))
    NameTimer("SNOWCAT UNLOCKED", kBannerSeconds);
}

void GameManager::SnowmanHit() {
  if (run_.gameOver) return;
  Prefs::SetInt(pref::kSnowmanCount, Prefs::GetInt(pref::kSnowmanCount) + 1);
}

void GameManager::GhostBirth() {
  ++run_.releasedGhosts;
  if (playerHasVisited("CEMETERY") && run_.releasedGhosts > 5 && UnlockCar("RV")) {
    NameTimer("RV UNLOCKED", kBannerSeconds);
  }
}

void GameManager::UfoCrash() {
  ++run_.crashedUfos;
  const GeneralManager* general = GeneralManager::Instance();
  const bool suvLocked = general && !general->isUnlocked("SUV");
  if (suvLocked && playerHasVisited("UFO ZONE") && run_.crashedUfos > 1 && UnlockCar("SUV")) {
    NameTimer("SUV UNLOCKED", kBannerSeconds);
  }
}

void GameManager::PerformZarvocalypse(int seconds) {
  run_.zarvocalypseMode = true;
  Invoke("EndZarvocalypse", static_cast<float>(seconds), [this] { EndZarvocalypse(); });
}

void GameManager::EndZarvocalypse() {
  run_.zarvocalypseMode = false;
  if (!run_.gameOver && UnlockCar("HEAVY VAN")) NameTimer("HEAVY VAN UNLOCKED", kBannerSeconds);
}

}  // namespace pursuit
