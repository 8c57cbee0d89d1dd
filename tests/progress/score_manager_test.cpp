// The stage highscores and counters in the preferences store: records only
// when beaten, what a new launch reads back, the old builds' stage bests and
// the record line.
#include "progress_world.h"

namespace pursuit {
namespace {

// Drives the score manager through a booted world. Whatever is put in the preferences before
// Boot() plays the part of data from an earlier launch. Keys written after it are seen by calls
// that look them up at that moment, or by a second manager that loads from the same store.
class ScoreManagerTest : public testing::ProgressWorld {};

TEST_F(ScoreManagerTest, AHighscoreIsRaisedOnlyByAGreaterTimeAndNamesItsCar) {
  Boot();
  general().selectCar("OG");
  scores().setHighscore(2, 40.f);
  EXPECT_TRUE(scores().wasNewRecord);
  EXPECT_EQ(scores().statistiikka[2].highscoreCar, "OG");
  general().Unlock("MUSCLE");
  general().selectCar("MUSCLE");
  // The flag is still true from the first call, so a call that sets no record has to clear it.
  scores().setHighscore(2, 40.f);
  EXPECT_FALSE(scores().wasNewRecord) << "equal is no record";
  EXPECT_EQ(scores().statistiikka[2].highscoreCar, "OG");
  scores().setHighscore(2, 40.5f);
  EXPECT_TRUE(scores().wasNewRecord);
  EXPECT_EQ(scores().statistiikka[2].highscoreCar, "MUSCLE");
  scores().setHighscore(9, 99.f);  // outside the stages: ignored
  EXPECT_FLOAT_EQ(scores().getHighscore(9), 0.f);
  EXPECT_FLOAT_EQ(scores().getBestHighscore(), 40.5f);
  // An override stores the time without a car, even though MUSCLE is selected here.
  scores().overrideHighscore(5, 12.f);
  EXPECT_FLOAT_EQ(scores().getHighscore(5), 12.f);
  EXPECT_EQ(scores().statistiikka[5].highscoreCar, "");
}

TEST_F(ScoreManagerTest, ALaunchReadsBackWhatWasSavedExceptTheWeeklyBest) {
  Boot();
  scores().setHighscore(1, 33.f);
  scores().setLastRank(1, 17);
  scores().weeklyStats = {50.f, 4, ""};
  scores().gamesPlayed = 41;
  scores().zombiesKilled = 6;
  scores().lastPlayedStage = 3;
  scores().Save();
  // Written after Save(), so that the reload meets this 0 and not a value saved by the manager.
  Prefs::SetInt("3lastRank", 0);  // a stored rank of 0 means none
  // A second manager outside the world holds nothing of its own, so each value checked below must
  // come from the store.
  ScoreManager fresh;
  fresh.Load();
  EXPECT_FLOAT_EQ(fresh.getHighscore(1), 33.f);
  EXPECT_EQ(fresh.statistiikka[1].lastRank, 17);
  EXPECT_EQ(fresh.statistiikka[3].lastRank, Statistiikka::kNoRank);
  EXPECT_EQ(fresh.gamesPlayed, 41);
  EXPECT_EQ(fresh.zombiesKilled, 6);
  EXPECT_EQ(fresh.lastPlayedStage, 3);
  EXPECT_EQ(fresh.weeklyStats.lastRank, 4);
  EXPECT_FLOAT_EQ(fresh.weeklyStats.highscore, 0.f);
}

TEST_F(ScoreManagerTest, OldStageBestsRaiseTheHighscoresAtCreation) {
  Prefs::SetFloat("BestTime_woods", 95.f);
  Prefs::SetFloat("2highscore", 80.f);
  Prefs::SetFloat("BestTime_mall", 10.f);
  Prefs::SetFloat("0highscore", 20.f);
  // This stage has no stored highscore, so the old 44 beats 0 and lands at index 7.
  Prefs::SetFloat("BestTime_parking", 44.f);
  Boot();
  EXPECT_FLOAT_EQ(scores().getHighscore(2), 95.f);
  EXPECT_FLOAT_EQ(scores().getHighscore(0), 20.f) << "a lower old best changes nothing";
  EXPECT_FLOAT_EQ(scores().getHighscore(7), 44.f) << "the rounds stage was the parking lot";
}

TEST_F(ScoreManagerTest, TheRecordLineIsTheSelectedStagesTime) {
  Boot();
  scores().setHighscore(1, 95.f);
  scores().setLastRank(1, 3);
  Prefs::SetInt("StageIndex", 1);
  // 95 seconds are 1 minute and 35.00 seconds; the rank 3 set above stays out of the line.
  EXPECT_EQ(scores().getLevelHighscoreText(), "RECORD\n01:35.00") << "no rank without sign-in";
  Prefs::SetInt("StageIndex", 12);
  EXPECT_EQ(scores().getLevelHighscoreText(), "");
  EXPECT_EQ(ScoreManager::getLevelName(4), "CAR SHOP");
  EXPECT_EQ(ScoreManager::getLevelName(-1), "MALL");
}

}  // namespace
}  // namespace pursuit
