// The score table: stage medals by time, rows per stage and car ordered by
// their medals, the stars of the stage highscores and the stage locks they
// open, and the table kept in the preferences store.
#include <algorithm>
#include <string>

#include "progress/zq_data.h"
#include "progress_world.h"

namespace pursuit {
namespace {

// Checks two separate sources of medals. AddEntry() feeds the rows of the saved table, while the
// star total behind the stage locks comes from the highscores in the score manager, which
// GiveStars() sets directly. The checks without a stage argument follow "StageIndex" in the
// preferences, so a test sets that key before it asks. Old bests and a stored table have to be in
// the store before Boot(), which takes them in.
class TableManagerTest : public testing::ProgressWorld {
 public:
  // Highscores that give exactly `stars` stars, filled stage by stage from MALL.
  void GiveStars(int stars) {
    // Starts from blank stages, so stars of an earlier call do not add up. Eight stages of five
    // stars hold 40 at most; a larger request would index past the end.
    scores().statistiikka.assign(8, Statistiikka{});
    // Indexed by the number of stars wanted; each entry is the shortest time that earns them.
    const float byLevel[] = {0.f, 30.f, 50.f, 70.f, 90.f, 120.f};
    // For 14 stars the first three stages get 5, 5 and 4, that is 120, 120 and 90 seconds.
    for (int stage = 0; stars > 0; ++stage) {
      const int here = std::min(stars, 5);
      scores().statistiikka[static_cast<size_t>(stage)].highscore = byLevel[here];
      stars -= here;
    }
  }
};

TEST_F(TableManagerTest, StageMedalsByTime) {
  struct Case {
    float seconds;
    int medal;
  };
  // Both sides of each limit: 29.99 earns nothing and 30 a bronze, and so on up to 120 for a
  // diamond.
  const Case cases[] = {{0.f, 0},  {29.99f, 0}, {30.f, 1}, {49.99f, 1},  {50.f, 2},  {69.9f, 2},
                        {70.f, 3}, {89.99f, 3}, {90.f, 4}, {119.99f, 4}, {120.f, 5}, {600.f, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(TableManager::getMedalRating(c.seconds), c.medal) << c.seconds;
    TableEntry row("MALL", "OG", c.seconds);
    // The leading 0 shifts the counts so that the medal number is the index.
    const int counts[] = {0, row.bronze, row.silver, row.gold, row.platinum, row.diamond};
    EXPECT_EQ(counts[1] + counts[2] + counts[3] + counts[4] + counts[5], c.medal > 0 ? 1 : 0);
    if (c.medal > 0) {
      EXPECT_EQ(counts[c.medal], 1) << c.seconds;
    }
  }
}

TEST_F(TableManagerTest, ARunUpdatesItsRowOrAddsOneAndTheTableIsStored) {
  Boot();
  // Of these three runs, 35 earns a bronze, 20 nothing and 121 a diamond, yet all three count as
  // games.
  table().AddEntry("MALL", "OG", 35.f);
  table().AddEntry("MALL", "OG", 20.f);
  table().AddEntry("MALL", "OG", 121.f);
  table().AddEntry("WINTER", "OG", 55.f);
  ASSERT_EQ(table().savedTable.size(), 2u);
  const TableEntry& mall = table().savedTable[0];
  EXPECT_EQ(mall.games, 3);
  EXPECT_FLOAT_EQ(mall.latestTimeScore, 121.f);
  EXPECT_FLOAT_EQ(mall.bestScore, 121.f);
  EXPECT_EQ(mall.bronze, 1);
  EXPECT_EQ(mall.diamond, 1);
  EXPECT_FLOAT_EQ(table().getHighestScore("MALL"), 121.f);
  EXPECT_EQ(table().getHighestMedal("WINTER"), 2);
  EXPECT_EQ(table().getHighestMedal("DESERT"), 0);

  // The next launch reads the same rows back.
  TableManager next;
  // The test never asks for a save, so AddEntry() itself must have stored the rows.
  next.Load();
  EXPECT_EQ(next.savedTable, table().savedTable);
}

TEST_F(TableManagerTest, RowsAreOrderedByMedalsThenBestTimeAndTenAreShown) {
  Boot();
  // Times from 31 to 42 seconds give each car one bronze, so at first only the times tell them
  // apart.
  for (int i = 0; i < 12; ++i) {
    table().AddEntry("RUINS", "CAR" + std::to_string(i), 31.f + static_cast<float>(i));
  }
  table().AddEntry("RUINS", "CAR0", 31.f);   // two bronzes beat one
  table().AddEntry("RUINS", "CAR5", 120.f);  // a diamond beats them all
  // 500 seconds would head the list if rows of other stages were let in.
  table().AddEntry("MALL", "OTHER", 500.f);  // another stage
  const std::vector<TableEntry> rows = table().getSortedList("RUINS");
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].carName, "CAR5");
  EXPECT_EQ(rows[1].carName, "CAR0");
  // Equal medals: the better time first.
  EXPECT_EQ(rows[2].carName, "CAR11");
  EXPECT_EQ(rows[3].carName, "CAR10");
  // Behind CAR5 and CAR0 come 11, 10, 9, 8, 7, 6, 4 and 3; CAR1 and CAR2 fall off the end.
  EXPECT_EQ(rows[9].carName, "CAR3");
  EXPECT_EQ(table().getHighestMedal("RUINS"), 5);
}

TEST_F(TableManagerTest, EachStageOpensExactlyAtItsStarLock) {
  Boot();
  for (int stage = 0; stage < ZQData::kStageCount; ++stage) {
    const int lock = ZQData::mapLocks[static_cast<size_t>(stage)];
    SCOPED_TRACE(ZQData::mapNames[static_cast<size_t>(stage)]);
    Prefs::SetInt("StageIndex", stage);
    // A stage with a lock of 0 has no star count below it to try.
    if (lock > 0) {
      GiveStars(lock - 1);
      ASSERT_EQ(table().getTotalCount(), lock - 1);
      EXPECT_FALSE(table().isStageUnlocked(stage));
      EXPECT_FALSE(table().isUnlocked());
    }
    GiveStars(lock);
    EXPECT_TRUE(table().isStageUnlocked(stage));
    EXPECT_TRUE(table().isUnlocked());
    EXPECT_EQ(table().getCurrentMedalLock(), lock);
  }
  EXPECT_FALSE(table().isStageUnlocked(8));
  EXPECT_FALSE(table().isStageUnlocked(-1));
}

TEST_F(TableManagerTest, NextLockAndHighestOpenStage) {
  Boot();
  struct Case {
    int stars, next, highest;
  };
  // With 4 stars the lock at 3 is passed and the one at 5 is next, so stage 2 is the highest open.
  // Even 40 stars, the most GiveStars() can hand out, leave the highest at 6.
  const Case cases[] = {{0, 1, 0},   {1, 3, 1},   {4, 5, 2},    {5, 9, 3},
                        {14, 15, 4}, {18, 19, 5}, {19, 999, 6}, {40, 999, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    GiveStars(c.stars);
    EXPECT_EQ(table().getNextMedalLock(), c.next);
    EXPECT_EQ(table().getHighestStageUnlocked(), c.highest) << "never ROUNDS";
  }
}

TEST_F(TableManagerTest, WinterAndWoodsStayOpenOncePlayed) {
  Boot();
  Prefs::SetInt("StageIndex", 2);
  EXPECT_FALSE(table().isUnlocked());
  // Three seconds earn no medal, so it is the key that opens the stage and not a star.
  Prefs::SetFloat("BestTime_woods", 3.f);
  EXPECT_TRUE(table().isUnlocked());
  Prefs::SetInt("StageIndex", 3);
  Prefs::SetFloat("BestTime_desert", 3.f);
  EXPECT_FALSE(table().isUnlocked()) << "only WINTER and WOODS";
}

TEST_F(TableManagerTest, StartBringsOldBestsInAndLeavesALockedStage) {
  // 75 seconds is a gold, worth three stars, which is far from enough for the stage selected
  // below.
  Prefs::SetFloat("BestTime_desert", 75.f);
  Prefs::SetInt("StageIndex", 5);
  Boot();
  ASSERT_EQ(table().savedTable.size(), 1u);
  EXPECT_EQ(table().savedTable[0].mapName, "DESERT");
  EXPECT_EQ(table().savedTable[0].carName, "UNKNOWN");
  EXPECT_EQ(table().savedTable[0].gold, 1);
  EXPECT_EQ(Prefs::GetInt("StageIndex"), 0) << "RUINS needs 15 stars";
  EXPECT_TRUE(Prefs::HasKey("TableData"));
}

TEST_F(TableManagerTest, ADamagedStoredTableIsKeptAsideNotOverwritten) {
  Prefs::SetString("TableData", "AAEAAAD/////AQAAAAAAAAAM");  // a stream cut short
  Boot();
  // An unreadable table loads as an empty one, and its text moves to a key of its own where later
  // saves of the table do not reach it.
  EXPECT_TRUE(table().savedTable.empty());
  EXPECT_EQ(Prefs::GetString("TableData.damaged"), "AAEAAAD/////AQAAAAAAAAAM");
}

}  // namespace
}  // namespace pursuit
