// The games service's screens as the game draws them: what each page lists, the
// player's own row lit, achievements with their day, the saved-game selection, and
// the game's canvases kept from input while a screen is up.
#include "services/games_screens.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "online_fixture.h"
#include "services/backend/games_backend.h"
#include "services/backend/games_catalogue.h"
#include "services/gp_ids.h"

namespace pursuit {
namespace {

// Each test starts with the embedded service on a fresh games file. The service has to go in
// before BootOnline(), which adds GPManager and runs a frame: that way ANN is signed in from the
// start and reports can go out at once.
class GamesScreensTest : public testing::OnlineFixture {
 protected:
  void SetUp() override {
    UseEmbedded();
    BootOnline();
  }
  // Dereferences the instance, so a test must have opened a screen through gp() first.
  GamesScreens& screens() { return *GamesScreens::Instance(); }
};

TEST_F(GamesScreensTest, TheStagesBoardListsTheTopAndThePlayersOwnRowLit) {
  // Twelve other players on the same board, ten of them better than the player.
  {
    // A second backend on the same file as the game's own service, closed with this block before
    // the game reports its score.
    std::string error;
    auto db = games::Database::Open(GamesFile(), &error);
    ASSERT_TRUE(db) << error;
    games::GamesBackend backend(*db, games::GamesCatalogue::Default());
    // Longer times rank higher: P0 gets 100000 ms, P10 50000 and P11 45000, so the player's 48000
    // comes after eleven others, at #12.
    for (int i = 0; i < 12; ++i) {
      auto s = backend.SignInDevice({"device-" + std::to_string(100000000 + i),
                                     "secret-" + std::to_string(i) + "-0123456789abcdef0123456789",
                                     "P" + std::to_string(i)});
      ASSERT_TRUE(s.ok()) << s.message;
      backend.ReportScore(s.value.player.playerId, {"leaderboard_mall", 100000 - i * 5000,
                                                    "run-0000000" + std::to_string(i)});
    }
  }
  gp().ReportScore(0, 48000);  // between 50 000 (#11) and 45 000 (#13, the last)
  Frames(2);
  gp().GPShowLevelLeaderboardUI();
  ASSERT_TRUE(GamesScreens::Instance());
  EXPECT_EQ(screens().page, GamesScreens::Page::Leaderboard);
  Frames(2);
  const auto rows = screens().Rows();
  // The top five, a gap, then two above the player and the one below.
  ASSERT_EQ(rows.size(), 10u);
  // Five top rows, the gap at index 5 and ranks 10 to 13 at indices 6 to 9 make the ten rows;
  // 100000 ms reads as 01:40.00.
  EXPECT_EQ(rows[0].cols[0], "#1");
  EXPECT_EQ(rows[0].cols[1], "P0");
  EXPECT_EQ(rows[0].cols[2], "01:40.00");
  EXPECT_EQ(rows[4].cols[0], "#5");
  EXPECT_EQ(rows[5].cols[0], "...");
  EXPECT_EQ(rows[6].cols[0], "#10");
  EXPECT_EQ(rows[8].cols[0], "#12");
  EXPECT_EQ(rows[8].cols[1], "ANN");
  EXPECT_TRUE(rows[8].lit);
  EXPECT_FALSE(rows[7].lit);
  EXPECT_EQ(rows[9].cols[0], "#13");
  EXPECT_EQ(screens().Title(), "MALL");
  screens().Next();
  Frames(2);
  EXPECT_EQ(screens().Title(), "WINTER");
  EXPECT_EQ(screens().Rows()[0].cols[0], "NO TIMES YET");
}

TEST_F(GamesScreensTest, AllBoardsAndAchievementsWithTheirDay) {
  gp().ReportScore(3, 61500);
  gp().UnlockAchievement(gp::achievement_30_seconds);
  Frames(2);
  gp().GPShowLeaderboardUI();
  Frames(2);
  auto rows = screens().Rows();
  ASSERT_EQ(rows.size(), 8u);
  // Row index and stage are the same number: 61500 ms on stage 3 shows in row 3 as 01:01.50, and
  // PressRow(3) opens that stage's board.
  EXPECT_EQ(rows[3].cols[0], "DESERT");
  EXPECT_EQ(rows[3].cols[1], "01:01.50");
  EXPECT_EQ(rows[3].cols[2], "#1");
  EXPECT_EQ(rows[0].cols[1], "NO TIME YET");
  screens().PressRow(3);
  EXPECT_EQ(screens().page, GamesScreens::Page::Leaderboard);
  EXPECT_EQ(screens().stage, 3);

  gp().ShowAchievementUI();
  Frames(2);
  rows = screens().Rows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(GamesScreens::kAchievementsPerPage));
  EXPECT_EQ(rows[0].cols[0], "30 SECONDS");
  EXPECT_EQ(rows[0].cols[1], "DONE");
  // The day depends on when the test runs, so only the length of the text is checked.
  EXPECT_EQ(rows[0].cols[2].size(), 10u) << "a day: " << rows[0].cols[2];
  EXPECT_TRUE(rows[0].lit);
  EXPECT_EQ(rows[1].cols[1], "NOT YET");
  screens().Next();
  screens().Next();
  // No frames run between the page turns and this read: the third page's rows have to be there at
  // once.
  rows = screens().Rows();
  EXPECT_EQ(rows.back().cols[0], "10000 GAMES") << "the games counter's milestones too";
  EXPECT_EQ(GamesScreens::DayText(0), "1970-01-01");
}

TEST_F(GamesScreensTest, TheSelectionLoadsTheChosenSaveAndOffersTheBackup) {
  general().cars->Find("SUV")->unlocked = true;
  general().Save();
  gp().SaveToCloud();
  Frames(3);
  // Changed after the upload, so the cloud save has SUV and the device has RV, and the download
  // must show on both cars.
  general().cars->Find("SUV")->unlocked = false;
  general().cars->Find("RV")->unlocked = true;
  gp().ShowSaveSystemUI();
  Frames(2);
  EXPECT_EQ(screens().Title(), "SELECT SAVE");
  auto rows = screens().Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cols[0], "TuvimoSaveGame");
  screens().PressRow(0);
  EXPECT_FALSE(screens().shown());
  Frames(3);
  EXPECT_TRUE(general().isUnlocked("SUV"));
  EXPECT_FALSE(general().isUnlocked("RV")) << "the download replaced the directory";
  gp().ShowSaveSystemUI();
  Frames(2);
  rows = screens().Rows();
  ASSERT_EQ(rows.size(), 2u);
  // This row appears only after a download. Pressing it brings RV back and keeps the SUV that the
  // download gave.
  screens().PressRow(1);  // the backup's row
  EXPECT_TRUE(general().isUnlocked("RV"));
  EXPECT_TRUE(general().isUnlocked("SUV"));
  // Emptied so that the line can only come from Back().
  logs.clear();
  screens().Back();
  EXPECT_TRUE(Logged("dev: status != SelectUIStatus.SavedGameSelected"));
}

TEST_F(GamesScreensTest, WhileAScreenIsUpTheGamesCanvasesTakeNoInput) {
  Canvas& game = CreateCanvas(world, "GameCanvas", CanvasOrientation::Any, {1280, 720});
  gp().GPShowLeaderboardUI();
  // Checked with no frame in between: the canvas is disabled within the opening call itself, and
  // Close() enables it again just as directly.
  EXPECT_FALSE(game.enabled());
  EXPECT_TRUE(screens().views[0].canvas->enabled());
  screens().Close();
  EXPECT_TRUE(game.enabled());
  EXPECT_FALSE(screens().gameObject().activeSelf());
}

}  // namespace
}  // namespace pursuit
