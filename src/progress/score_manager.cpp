/*
 * Keeps each stage's best time, rank and record car, along with the weekly figures and play
 * counters, in memory. Awake fills them from Prefs through Load and then merges in best times from
 * older keys. Setters change only the memory, and Save writes the values back to Prefs. A longer
 * time is the better one throughout.
 */
#include "progress/score_manager.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"
#include "progress/zq_data.h"
#include "services/gp_manager.h"

namespace pursuit {

namespace {

// `before` is the game count just before the milestone game, so 99 stands for the 100th game.
struct Milestone {
  int before;
  const char* name;
};
constexpr Milestone kMilestones[] = {{99, "Games100"},
                                     {499, "Games500"},
                                     {999, "Games1000"},
                                     {4999, "Games5000"},
                                     {9999, "Games10000"}};

// Records are stored by stage number, so stage 2 uses key.For("2"). Changing the order of the
// stages would hand saved records to other stages.
std::string Key(int stage, const PrefKey& key) { return key.For(std::to_string(stage)); }

// The copy of a stage's best time older builds kept; the rounds stage was once
// the parking lot.
std::string OldBestKey(int stage) {
  // The stage must lie within 0 to kStageCount - 1, because it indexes stageKeys; the calling loop
  // keeps to that range.
  if (stage == ZQData::kStageCount - 1) return std::string(pref::kBestTimeParking.name);
  return pref::kBestTimeOnStage.For(ZQData::stageKeys[static_cast<size_t>(stage)]);
}

// Turns 0 and negative ranks into kNoRank, so that one value stands for having no rank.
int RankOrNone(int rank) { return rank <= 0 ? Statistiikka::kNoRank : rank; }

}  // namespace

ScoreManager* ScoreManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<ScoreManager>() : nullptr;
}

void ScoreManager::Awake() {
  // Only one manager may hold the instance. A second one destroys its object and returns before
  // loading anything.
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  if (statistiikka.size() < static_cast<size_t>(ZQData::kStageCount)) {
    log::Platform("Fix ScoreMan");
  }
  // Load has to come first: the restore step compares the old times with the loaded ones, and Load
  // would overwrite a restored time wherever a current key exists.
  Load();
  RestoreOldFromOldBuild();
}

// A value whose key is absent keeps what the member already held. Ranks go through RankOrNone on
// the way in.
void ScoreManager::Load() {
  for (int i = 0; i < static_cast<int>(statistiikka.size()); ++i) {
    Statistiikka& s = statistiikka[static_cast<size_t>(i)];
    if (Prefs::HasKey(Key(i, pref::kHighscore)))
      s.highscore = Prefs::GetFloat(Key(i, pref::kHighscore));
    if (Prefs::HasKey(Key(i, pref::kLastRank))) s.lastRank = Prefs::GetInt(Key(i, pref::kLastRank));
    if (Prefs::HasKey(Key(i, pref::kHighscoreCar)))
      s.highscoreCar = Prefs::GetString(Key(i, pref::kHighscoreCar));
    s.lastRank = RankOrNone(s.lastRank);
  }
  if (Prefs::HasKey(pref::kWeeklyHighscore))
    weeklyStats.highscore = Prefs::GetFloat(pref::kWeeklyHighscore);
  if (Prefs::HasKey(pref::kWeeklyRank))
    weeklyStats.lastRank = RankOrNone(Prefs::GetInt(pref::kWeeklyRank));
  if (Prefs::HasKey(pref::kLastPlayedStage))
    lastPlayedStage = Prefs::GetInt(pref::kLastPlayedStage);
  if (Prefs::HasKey(pref::kGamesPlayed)) gamesPlayed = Prefs::GetInt(pref::kGamesPlayed);
  if (Prefs::HasKey(pref::kZombieKillCount)) zombiesKilled = Prefs::GetInt(pref::kZombieKillCount);
  // The weekly best starts over with every launch.
  weeklyStats.highscore = 0.f;
}

void ScoreManager::Save() {
  for (int i = 0; i < static_cast<int>(statistiikka.size()); ++i) {
    const Statistiikka& s = statistiikka[static_cast<size_t>(i)];
    Prefs::SetFloat(Key(i, pref::kHighscore), s.highscore);
    Prefs::SetInt(Key(i, pref::kLastRank), s.lastRank);
    Prefs::SetString(Key(i, pref::kHighscoreCar), s.highscoreCar);
  }
  Prefs::SetFloat(pref::kWeeklyHighscore, weeklyStats.highscore);
  Prefs::SetInt(pref::kWeeklyRank, weeklyStats.lastRank);
  Prefs::SetInt(pref::kLastPlayedStage, lastPlayedStage);
  Prefs::SetInt(pref::kGamesPlayed, gamesPlayed);
  Prefs::SetInt(pref::kZombieKillCount, zombiesKilled);
}

// The higher time wins: a loaded 80 and an old 95 give 95, while an old 70 changes nothing. The
// record's car is left alone, as no car is read with the old time.
void ScoreManager::RestoreOldFromOldBuild() {
  for (int i = 0; i < ZQData::kStageCount && inside(i); ++i) {
    const float old = Prefs::GetFloat(OldBestKey(i));
    Statistiikka& s = statistiikka[static_cast<size_t>(i)];
    if (old > s.highscore) s.highscore = old;
  }
}

void ScoreManager::setHighscore(int stage, float time) {
  if (!inside(stage)) return;
  Statistiikka& s = statistiikka[static_cast<size_t>(stage)];
  // The comparison is strict, so equalling the record does not count as a new one. wasNewRecord
  // reflects the latest call with a valid stage; an invalid stage leaves it unchanged.
  if (time > s.highscore) {
    wasNewRecord = true;
    s.highscore = time;
    const GeneralManager* general = GeneralManager::Instance();
    // Without a GeneralManager the car name becomes empty, so the previous record's car does not
    // stay attached to the new time.
    s.highscoreCar = general ? general->getCurrentCarName() : std::string();
  } else {
    wasNewRecord = false;
    log::Dev("Cancel highscore setting, the record is lower than the saved record");
  }
}

float ScoreManager::getHighscore(int stage) const {
  return inside(stage) ? statistiikka[static_cast<size_t>(stage)].highscore : 0.f;
}

// Starts from 0, which is therefore the answer when there are no stages or no times.
float ScoreManager::getBestHighscore() const {
  float best = 0.f;
  for (const Statistiikka& s : statistiikka) best = std::max(best, s.highscore);
  return best;
}

// Sets the time even when it is lower than the present one, and touches neither highscoreCar nor
// wasNewRecord.
void ScoreManager::overrideHighscore(int stage, float time) {
  if (!inside(stage)) return;
  log::Dev("Overriding previous highscore from level {}", getLevelName(stage));
  statistiikka[static_cast<size_t>(stage)].highscore = time;
}

// An unknown stage, such as -1, gets the name of stage 0, which keeps the array access in range.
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
  // The post-increment leaves the old count in `before`: on the 100th game it is 99 while
  // gamesPlayed is already 100. Testing for equality reports a milestone only on the game that
  // reaches it, not on later ones.
  const int before = gamesPlayed++;
  for (const Milestone& m : kMilestones) {
    if (before != m.before) continue;
    // The games service takes these names as they stand; the game manager of
    // the scene forwards every achievement to it.
    if (GameManager* gm = GameManager::Instance()) gm->ReportAchievement(m.name);
  }
}

// The stage comes from the stored kStageIndex, not from lastPlayedStage, and an index outside the
// list gives an empty text.
std::string ScoreManager::getLevelHighscoreText() const {
  const int stage = Prefs::GetInt(pref::kStageIndex);
  if (!inside(stage)) return "";
  const Statistiikka& s = statistiikka[static_cast<size_t>(stage)];
  std::string text = "RECORD\n" + MyUtils::FormattedTime(s.highscore);
  // The rank part only while signed in, and only for a rank the board gave.
  const GPManager* gp = GPManager::Instance();
  // A rank of 12 adds " (#12)". Both bounds are needed, since setLastRank stores the rank it is
  // given without passing it through RankOrNone.
  if (gp && gp->IsUserAuthenticated() && s.lastRank >= 1 && s.lastRank < Statistiikka::kNoRank) {
    text += " (#" + std::to_string(s.lastRank) + ")";
  }
  return text;
}

}  // namespace pursuit
