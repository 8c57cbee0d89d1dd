// GPManager on the embedded backend: sign-in, the score report and its one-at-a-time
// rule, the rank, achievements at the moments the game reports them, and the score
// download into the local highscores.
#include <gtest/gtest.h>

#include "online_fixture.h"
#include "services/gp_ids.h"
#include "support/run_state_access.h"

namespace pursuit {
namespace {

class GPManagerTest : public testing::OnlineFixture {};

TEST_F(GPManagerTest, WithoutAServiceNothingIsSentAndSignInFails) {
  BootOnline();
  EXPECT_FALSE(gp().IsUserAuthenticated());
  EXPECT_TRUE(Logged("dev: Authenticating..."));
  EXPECT_TRUE(Logged("platform: Authentication failed."));
  gp().ReportScore(0, 30000);
  EXPECT_FALSE(gp().busy) << "not signed in: dropped silently";
  gp().ReportAchievementProgress(gp::achievement_one_minute, 100.f);
  EXPECT_TRUE(Logged("platform: ERROR: user not authenticated"));
  gp().ReportScore(8, 30000);
  EXPECT_TRUE(Logged("dev: ReportScore error"));
}

TEST_F(GPManagerTest, TheEmbeddedPlayerIsSignedInFromTheStart) {
  UseEmbedded();
  BootOnline();
  EXPECT_TRUE(gp().IsUserAuthenticated());
  EXPECT_EQ(gp().UserName(), "ANN");
  EXPECT_FALSE(Logged("dev: Authenticating...")) << "signed in already: no sign-in asked";
  EXPECT_EQ(gp().koodit.size(), 8u);
  EXPECT_EQ(gp().lbRounds.leaderboardId, "leaderboard_survival_rounds");
  EXPECT_EQ(gp().lbCarShop.scope, games::UserScope::Global);
}

TEST_F(GPManagerTest, OneReportAtATimeAndTheRankFollowsIt) {
  UseEmbedded();
  BootOnline();
  // Two game overs in quick succession: the second comes while the first is in
  // flight (its answer waits for the frame's poll) and is dropped.
  gp().ReportScore(2, 31000);
  EXPECT_TRUE(gp().busy);
  gp().ReportScore(2, 45000);
  Frames(3);
  EXPECT_FALSE(gp().busy);
  EXPECT_TRUE(Logged("dev: Reported score successfully"));
  ASSERT_TRUE(MyEntry(2));
  EXPECT_EQ(MyEntry(2)->score, 31000);
  EXPECT_EQ(ScoreManager::Instance()->statistiikka[2].lastRank, 1);
  EXPECT_EQ(Prefs::GetString("recent_rank"), "#1");
  // Once the answer is in, the next report goes.
  gp().ReportScore(2, 45000);
  Frames(3);
  EXPECT_EQ(MyEntry(2)->score, 45000);
}

TEST_F(GPManagerTest, AchievementsOnceDoneAreNotSentAgain) {
  UseEmbedded();
  BootOnline();
  gp().ReportAchievementProgress(gp::achievement_rally_loop, 100.f);
  Frames(3);
  const auto& list = gp().loadedAchievements;
  const auto rally = std::find_if(list.begin(), list.end(),
                                  [](const auto& a) { return a.id == gp::achievement_rally_loop; });
  ASSERT_NE(rally, list.end()) << "reloaded after the report";
  EXPECT_TRUE(rally->completed);
  // A second report finds it done in the loaded list and sends nothing.
  gp().ReportAchievementProgress(gp::achievement_rally_loop, 100.f);
  EXPECT_EQ(CompletedAchievements(), std::vector<std::string>{gp::achievement_rally_loop});
}

// The run's records at game over, each achievement at its threshold, and the
// games counter's milestone.
struct GameOverCase {
  const char* what;
  float time;
  float distance;
  int crashes;
  int gamesBefore;
  std::vector<std::string> expected;
};

class GameOverReports : public testing::OnlineFixture,
                        public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverReports, TheRunsAchievementsAndTimeReachTheService) {
  const GameOverCase& c = GetParam();
  UseEmbedded();
  BootOnline();
  ScoreManager::Instance()->gamesPlayed = c.gamesBefore;
  LoadGame();
  Frame();
  gm()->CarSelectionDone();
  Frame();
  EditRun(*gm()).myTime = c.time;
  EditRun(*gm()).playerTopDist = c.distance;
  EditRun(*gm()).carCrashes = c.crashes;
  gm()->GameOver();
  Frames(3);
  std::vector<std::string> expected = c.expected;
  std::sort(expected.begin(), expected.end());
  // (The first game over unlocks MUSCLE, a second car: no unlock-count tier yet.)
  EXPECT_EQ(CompletedAchievements(), expected);
  ASSERT_TRUE(MyEntry(0));
  EXPECT_EQ(MyEntry(0)->score, static_cast<int64_t>(static_cast<double>(c.time) * 1000.0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverReports,
    ::testing::Values(
        GameOverCase{"short run", 12.f, 10.f, 0, 0, {}},
        GameOverCase{"half a minute near the start",
                     35.f,
                     10.f,
                     0,
                     0,
                     {gp::achievement_30_seconds, gp::achievement_hang_out_at_the_mall}},
        GameOverCase{
            "just short of the start zone's edge", 35.f, 50.f, 0, 0, {gp::achievement_30_seconds}},
        GameOverCase{"only the highest tier", 125.f, 300.f, 2, 0, {gp::achievement_two_minutes}},
        GameOverCase{"far and wrecking",
                     61.f,
                     1000.f,
                     100,
                     0,
                     {gp::achievement_1000_meters, gp::achievement_destruction_derby,
                      gp::achievement_one_minute}},
        GameOverCase{
            "the 100th game", 181.f, 60.f, 0, 99, {"Games100", gp::achievement_three_minutes}},
        GameOverCase{"the 101st game", 29.9f, 60.f, 99, 100, {}}));

TEST_F(GPManagerTest, UnlockTiersAndSecretLocationsAreReported) {
  UseEmbedded();
  StartRun();
  world.Find("Managers")->AddComponent<GPManager>();
  Frame();
  // Five cars unlocked before this game over.
  int unlocked = general().unlockedCount();
  general().cars->ForEach([&](const std::string& name, CarData& car) {
    if (!car.unlocked && unlocked < 5) {
      car.unlocked = true;
      ++unlocked;
      (void)name;
    }
  });
  gm()->SpecialEncounter("UFO ZONE");
  EditRun(*gm()).myTime = 5.f;
  gm()->GameOver();
  Frames(3);
  const std::vector<std::string> done = CompletedAchievements();
  EXPECT_NE(std::find(done.begin(), done.end(), gp::achievement_5_cars_unlocked), done.end());
  EXPECT_NE(std::find(done.begin(), done.end(), gp::achievement_secret_location_found), done.end());
  // 1.2 s later the rank is fetched for the stage's record line.
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(ScoreManager::Instance()->statistiikka[0].lastRank, 1);
  Prefs::SetInt("StageIndex", 0);
  EXPECT_EQ(ScoreManager::Instance()->getLevelHighscoreText(), "RECORD\n00:05.00 (#1)");
}

// --- the score download ---------------------------------------------------------------------

class ScoreDownloadTest : public testing::OnlineFixture {
 protected:
  void SetUp() override {
    UseEmbedded();
    BootOnline();
  }
  void Board(int stage, int64_t ms) {
    bool answered = false;
    service().ReportScore({gp().koodit[static_cast<size_t>(stage)], ms, ""},
                          [&](const auto&) { answered = true; });
    FramesUntil([&] { return answered; });
  }
  void Download() {
    gp().StartScoreLoader();
    EXPECT_TRUE(gp().scoreLoaderBusy);
    FramesUntil([&] { return !gp().scoreLoaderBusy; }, 60 * 30);
  }
};

TEST_F(ScoreDownloadTest, TheBoardsBetterTimeRaisesTheLocalHighscoreAndOpensMuscle) {
  ScoreManager& scores = *ScoreManager::Instance();
  scores.statistiikka[1].highscore = 50.f;  // better than its board
  scores.statistiikka[3].highscore = 4.f;   // worse than its board
  Board(1, 30000);
  Board(3, 21456);
  ASSERT_FALSE(general().isUnlocked("MUSCLE"));
  Download();
  EXPECT_EQ(gp().syncPhase, "Done.");
  EXPECT_EQ(gp().syncText, " ");
  EXPECT_FLOAT_EQ(scores.getHighscore(1), 50.f) << "a lower board time changes nothing";
  EXPECT_FLOAT_EQ(scores.getHighscore(3), 21.46f) << "rounded to hundredths";
  EXPECT_TRUE(general().isUnlocked("MUSCLE")) << "the best highscore reached 20 s";
  EXPECT_FLOAT_EQ(Prefs::GetFloat("3highscore"), 21.46f) << "saved";
  EXPECT_EQ(gp().rawScoreList, "-\n00:30.00\n-\n00:21.46\n-\n-\n-\n-\n");
  EXPECT_EQ(gp().rawScoreUnformattedList, "0\n30\n0\n21.46\n0\n0\n0\n0\n");
  // The local 50 s that beats its board is reported after the download.
  Frames(3);
  EXPECT_EQ(MyEntry(1)->score, 50000);
}

TEST_F(ScoreDownloadTest, StoppingBetweenTwoBoardsEndsWithStopped) {
  gp().StartScoreLoader();
  FramesUntil([&] { return gp().syncPhase == "Downloading scores... 2/8"; });
  EXPECT_EQ(gp().syncText, "...");
  FramesUntil([&] { return gp().syncText == "WINTER - N/A"; });
  gp().StopScoreLoader();
  FramesUntil([&] { return !gp().scoreLoaderBusy; });
  EXPECT_EQ(gp().syncPhase, "Stopped.");
  EXPECT_EQ(gp().rawScoreList, "-\n-\n") << "two boards, then it stopped";
}

TEST_F(GPManagerTest, ATimeSetOfflineReachesTheBoardAtSignIn) {
  // Highscores the board never got (the game was offline, or the report was lost):
  // the sign-in of the next launch sends the better ones.
  Prefs::SetFloat("5highscore", 77.5f);
  Prefs::SetFloat("6highscore", 10.f);
  UseEmbedded();
  bool answered = false;
  service().ReportScore({"leaderboard_future", 20000, ""}, [&](const auto&) { answered = true; });
  service().Poll();
  ASSERT_TRUE(answered);
  BootOnline();
  Frames(4);
  ASSERT_TRUE(MyEntry(5));
  EXPECT_EQ(MyEntry(5)->score, 77500);
  EXPECT_EQ(MyEntry(6)->score, 20000) << "the board's better time stays";
}

}  // namespace
}  // namespace pursuit
