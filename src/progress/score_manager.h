#pragma once
// The stage highscores (with the car that set each and the last leaderboard
// rank), the games counter with its milestones and a few totals, all kept in
// the preferences store. The stars of the score table, the record line of the
// stage menu and HUD and MUSCLE's second unlock route read the highscores.
// Lives from the boot scene to the end of the application.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace pursuit {

// One stage's statistics.
struct Statistiikka {
  static constexpr int kNoRank = 999999;
  float highscore = 0.f;     // best survival time, seconds
  int lastRank = kNoRank;    // last known leaderboard rank
  std::string highscoreCar;  // the car that set the highscore
};

class ScoreManager : public Cloneable<ScoreManager> {
 public:
  static ScoreManager* Instance();

  // One per stage, in stage order; the boot scene sizes it (at least 8).
  std::vector<Statistiikka> statistiikka = std::vector<Statistiikka>(8);
  // Stored and loaded, not raised by play; reads 0 after every launch.
  Statistiikka weeklyStats;
  int lastPlayedStage = 0;
  bool wasNewRecord = false;  // the last setHighscore raised the highscore
  int zombiesKilled = 0;
  int gamesPlayed = 0;

  void Load();
  void Save();
  // Takes the stage bests older builds kept under "BestTime_<stage>" when greater.
  void RestoreOldFromOldBuild();
  void setHighscore(int stage, float time);
  float getHighscore(int stage) const;
  float getBestHighscore() const;
  // The leaderboard download's greater time, without comparing or naming a car.
  void overrideHighscore(int stage, float time);
  static std::string getLevelName(int stage);
  void setLastRank(int stage, int rank);
  // Counts a finished game and reports the 100, 500, 1000, 5000 and 10000 milestones.
  void GamePlayed();
  // "RECORD\n" + the selected stage's time (with the rank when signed in).
  std::string getLevelHighscoreText() const;

  void Awake() override;

 private:
  bool inside(int stage) const {
    return stage >= 0 && stage < static_cast<int>(statistiikka.size());
  }
};

}  // namespace pursuit
