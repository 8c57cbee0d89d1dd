#include "progress/score_manager.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "progress/zq_data.h"
#include "services/gp_manager.h"

namespace pursuit {

namespace {

// Stored keys: i + "highscore", i + "lastRank", i + "highscoreCar" per stage i.
constexpr const char* kHighscore = "highscore";
constexpr const char* kLastRank = "lastRank";
constexpr const char* kHighscoreCar = "highscoreCar";
constexpr const char* kWeeklyHighscore = "weeklyHighscore";
constexpr const char* kWeeklyRank = "weeklyRank";
constexpr const char* kLastPlayedStage = "lastPlayedStage";
constexpr const char* kGamesPlayed = "gamesPlayed";
constexpr const char* kZombieKillCount = "ZombieKillCount";
constexpr const char* kStageIndex = "StageIndex";
// The copies of each stage's best time older builds kept; the rounds stage was
// once the parking lot.
constexpr std::array<const char*, 8> kOldBests = {
    "BestTime_mall",    "BestTime_winter", "BestTime_woods",  "BestTime_desert",
    "BestTime_carshop", "BestTime_ruins",  "BestTime_future", "BestTime_parking"};

struct Milestone {
  int before;
  const char* name;
};
constexpr Milestone kMilestones[] = {{99, "Games100"},
                                     {499, "Games500"},
                                     {999, "Games1000"},
                                     {4999, "Games5000"},
                                     {9999, "Games10000"}};

std::string Key(int stage, const char* what) { return std::to_string(stage) + what; }

int RankOrNone(int rank) { return rank <= 0 ? Statistiikka::kNoRank : rank; }

}  // namespace

ScoreManager* ScoreManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<ScoreManager>() : nullptr;
}

void ScoreManager::Awake() {
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  if (statistiikka.size() < static_cast<size_t>(ZQData::kStageCount)) {
    log::Platform("Fix ScoreMan");
  }
  Load();
  RestoreOldFromOldBuild();
}

void ScoreManager::Load() {
  for (int i = 0; i < static_cast<int>(statistiikka.size()); ++i) {
    Statistiikka& s = statistiikka[static_cast<size_t>(i)];
    if (Prefs::HasKey(Key(i, kHighscore))) s.highscore = Prefs::GetFloat(Key(i, kHighscore));
    if (Prefs::HasKey(Key(i, kLastRank))) s.lastRank = Prefs::GetInt(Key(i, kLastRank));
    if (Prefs::HasKey(Key(i, kHighscoreCar)))
      s.highscoreCar = Prefs::GetString(Key(i, kHighscoreCar));
    s.lastRank = RankOrNone(s.lastRank);
  }
  if (Prefs::HasKey(kWeeklyHighscore)) weeklyStats.highscore = Prefs::GetFloat(kWeeklyHighscore);
  if (Prefs::HasKey(kWeeklyRank)) weeklyStats.lastRank = RankOrNone(Prefs::GetInt(kWeeklyRank));
  if (Prefs::HasKey(kLastPlayedStage)) lastPlayedStage = Prefs::GetInt(kLastPlayedStage);
  if (Prefs::HasKey(kGamesPlayed)) gamesPlayed = Prefs::GetInt(kGamesPlayed);
  if (Prefs::HasKey(kZombieKillCount)) zombiesKilled = Prefs::GetInt(kZombieKillCount);
  // The weekly best starts over with every launch.
  weeklyStats.highscore = 0.f;
}

void ScoreManager::Save() {
  for (int i = 0; i < static_cast<int>(statistiikka.size()); ++i) {
    const Statistiikka& s = statistiikka[static_cast<size_t>(i)];
    Prefs::SetFloat(Key(i, kHighscore), s.highscore);
    Prefs::SetInt(Key(i, kLastRank), s.lastRank);
    Prefs::SetString(Key(i, kHighscoreCar), s.highscoreCar);
  }
  Prefs::SetFloat(kWeeklyHighscore, weeklyStats.highscore);
  Prefs::SetInt(kWeeklyRank, weeklyStats.lastRank);
  Prefs::SetInt(kLastPlayedStage, lastPlayedStage);
  Prefs::SetInt(kGamesPlayed, gamesPlayed);
  Prefs::SetInt(kZombieKillCount, zombiesKilled);
}

void ScoreManager::RestoreOldFromOldBuild() {
  for (int i = 0; i < static_cast<int>(kOldBests.size()) && inside(i); ++i) {
    const float old = Prefs::GetFloat(kOldBests[static_cast<size_t>(i)]);
    Statistiikka& s = statistiikka[static_cast<size_t>(i)];
    if (old > s.highscore) s.highscore = old;
  }
}

void ScoreManager::setHighscore(int stage, float time) {
  if (!inside(stage)) return;
  Statistiikka& s = statistiikka[static_cast<size_t>(stage)];
  if (time > s.highscore) {
    wasNewRecord = true;
    s.highscore = time;
    const GeneralManager* general = GeneralManager::Instance();
    s.highscoreCar = general ? general->getCurrentCarName() : std::string();
  } else {
    wasNewRecord = false;
    log::Dev("Cancel highscore setting, the record is lower than the saved record");
  }
}

float ScoreManager::getHighscore(int stage) const {
  return inside(stage) ? statistiikka[static_cast<size_t>(stage)].highscore : 0.f;
}

float ScoreManager::getBestHighscore() const {
  float best = 0.f;
  for (const Statistiikka& s : statistiikka) best = std::max(best, s.highscore);
  return best;
}

void ScoreManager::overrideHighscore(int stage, float time) {
  if (!inside(stage)) return;
  log::Dev("Overriding previous highscore from level {}", getLevelName(stage));
  statistiikka[static_cast<size_t>(stage)].highscore = time;
}

std::string ScoreManager::getLevelName(int stage) {
  const bool known = stage >= 0 && stage < ZQData::kStageCount;
  return std::string(ZQData::mapNames[known ? static_cast<size_t>(stage) : 0]);
}

void ScoreManager::setLastRank(int stage, int rank) {
  if (!inside(stage)) return;
  statistiikka[static_cast<size_t>(stage)].lastRank = rank;
  log::Platform("Last rank for level {}: #{}", stage, rank);
}

void ScoreManager::GamePlayed() {
  const int before = gamesPlayed++;
  for (const Milestone& m : kMilestones) {
    if (before != m.before) continue;
    // The games service takes these names as they stand; the game manager of
    // the scene forwards every achievement to it.
    if (GameManager* gm = GameManager::Instance()) gm->ReportAchievement(m.name);
  }
}

std::string ScoreManager::getLevelHighscoreText() const {
  const int stage = Prefs::GetInt(kStageIndex);
  if (!inside(stage)) return "";
  const Statistiikka& s = statistiikka[static_cast<size_t>(stage)];
  std::string text = "RECORD\n" + MyUtils::FormattedTime(s.highscore);
  // The rank part only while signed in, and only for a rank the board gave.
  const GPManager* gp = GPManager::Instance();
  if (gp && gp->IsUserAuthenticated() && s.lastRank >= 1 && s.lastRank < Statistiikka::kNoRank) {
    text += " (#" + std::to_string(s.lastRank) + ")";
  }
  return text;
}

}  // namespace pursuit
