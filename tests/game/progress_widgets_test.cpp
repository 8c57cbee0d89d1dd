// The widgets of medals and stars: the run's medal bar, the car medal beside
// the name, and the score table screen.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/car_medal.h"
#include "game/star_bar.h"
#include "game/table_viewer.h"
#include "game_scene_fixture.h"
#include "support/run_state_access.h"

namespace pursuit {
namespace {

class ProgressWidgetsTest : public testing::GameSceneFixture {};

TEST_F(ProgressWidgetsTest, TheMedalBarFillsTowardsTheNextStageMedal) {
  struct Case {
    float t, value;
    int level;
  };
  // The spans end at 30, 50, 70, 90 and 120 s, and value is the share of the current span already
  // run: 69 s is (69 - 50) / 20 = 0.95 of level 3. A time exactly on a limit belongs to the next
  // span, so 30 s gives 0 at level 2. From 120 s on the bar stays full at level 6.
  const Case cases[] = {{0.f, 0.f, 1},    {15.f, 0.5f, 1},  {30.f, 0.f, 2},
                        {40.f, 0.5f, 2},  {69.f, 0.95f, 3}, {80.f, 0.5f, 4},
                        {105.f, 0.5f, 5}, {120.f, 1.f, 6},  {300.f, 1.f, 6}};
  for (const Case& c : cases) {
    const StarBar::Progress p = StarBar::ProgressAt(c.t);
    EXPECT_NEAR(p.value, c.value, 1e-5f) << c.t;
    EXPECT_EQ(p.level, c.level) << c.t;
  }
}

TEST_F(ProgressWidgetsTest, TheBarIsBrightOnlyTowardsAMedalTheStageHasNotGiven) {
  StartRun();
  GameObject& go = world.CreateObject("Bar");
  auto& fill = go.AddComponent<Image>();
  auto& bar = go.AddComponent<StarBar>();
  bar.fill = &fill;
  // The clock runs in the frame; the bar is drawn against a time set here.
  EditRun(*gm()).myTime = 40.f;  // heading for silver
  bar.Update();
  EXPECT_TRUE(bar.active());
  EXPECT_NEAR(fill.fillAmount, 0.5f, 1e-3f);
  // 55 s lies between the limits of 50 and 70, so this row gives silver and no more. At 40 s the
  // bar heads for that same medal and must go dim.
  TableManager::Instance()->AddEntry("MALL", "OG", 55.f);  // silver won before
  EditRun(*gm()).myTime = 40.f;
  bar.Update();
  EXPECT_FALSE(bar.active());
  EXPECT_EQ(fill.color, bar.inactiveCol);
  EditRun(*gm()).myTime = 75.f;  // platinum next: not won yet
  bar.Update();
  EXPECT_TRUE(bar.active());
}

// The bar asks the table every frame of a run: it must not copy the stage's rows.
TEST_F(ProgressWidgetsTest, TheBarAllocatesNothingInASteadyFrame) {
  StartRun();
  for (const char* car : {"OG", "MUSCLE", "RICKSHAW"}) {
    TableManager::Instance()->AddEntry("MALL", car, 55.f);
    TableManager::Instance()->AddEntry("WINTER", car, 95.f);
  }
  GameObject& go = world.CreateObject("Bar");
  auto& fill = go.AddComponent<Image>();
  auto& bar = go.AddComponent<StarBar>();
  bar.fill = &fill;
  EditRun(*gm()).myTime = 40.f;
  // The first update runs before counting starts, so one-time work does not show up as a steady
  // cost.
  bar.Update();
  testing::StartCountingAllocations();
  for (int i = 0; i < 10; ++i) bar.Update();
  EXPECT_EQ(testing::StopCountingAllocations(), 0u);
  // Also shows that the counted updates took the stored rows into account: without them the bar
  // would be bright at 40 s.
  EXPECT_FALSE(bar.active()) << "silver is won on this stage";
}

TEST_F(ProgressWidgetsTest, TheCarMedalSitsPastTheNameAndHidesForALockedCar) {
  struct Case {
    int length;
    int offset;
  };
  // Font 42: characters of 40 units.
  const Case cases[] = {{1, 80}, {2, 80}, {3, 120}, {6, 120}, {7, 120}, {9, 160}};
  for (const Case& c : cases) EXPECT_EQ(CarMedal::OffsetFor(c.length, 42.f), c.offset) << c.length;

  Boot();
  // Car medals have limits of their own: 130 s would fill the stage bar for good, yet here it
  // earns only medal 3.
  general().cars->Find("OG")->timeRecord = 130.f;
  GameObject& go = world.CreateObject("Medal");
  auto& image = go.AddComponent<Image>();
  auto& medal = go.AddComponent<CarMedal>();
  for (int m = 0; m <= 5; ++m) medal.sprites.push_back(UiSprite{});
  Frame();
  EXPECT_EQ(medal.shownMedal(), 3);
  EXPECT_TRUE(image.enabled());
  general().browseCars(1);  // MUSCLE, locked
  Frame();
  EXPECT_EQ(medal.shownMedal(), 0);
  EXPECT_FALSE(image.enabled());
}

TEST_F(ProgressWidgetsTest, TheTableScreenShowsTheBestTenRowsOfAStage) {
  Boot();
  TableManager& table = *TableManager::Instance();
  for (int i = 0; i < 12; ++i) table.AddEntry("WOODS", "CAR" + std::to_string(i), 40.f + i);
  // A second, better time for a car already listed; at 125 s it is also the one entry past 120 s,
  // which puts CAR2 on top with a 1 under 5*.
  table.AddEntry("WOODS", "CAR2", 125.f);
  GameObject& go = world.CreateObject("Table");
  // Kept off until the stage, title and columns are set, so the viewer first comes on with all of
  // them in place.
  go.SetActive(false);
  auto& viewer = go.AddComponent<TableViewer>();
  viewer.mapIndex = 2;
  Text& title = world.CreateObject("Title").AddComponent<Text>();
  viewer.title = &title;
  for (size_t i = 0; i < viewer.columns.size(); ++i) {
    viewer.columns[i] = &world.CreateObject("Column" + std::to_string(i)).AddComponent<Text>();
  }
  go.SetActive(true);
  Frame();
  EXPECT_EQ(viewer.columns[7]->text, "BEST\n\n") << "the rows follow 0.4 s later";
  // 30 frames at 60 a second are 0.5 s, just past the 0.4 s delay.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(title.text, "WOODS");
  EXPECT_EQ(viewer.columns[0]->text, "#\n\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
  // rfind from position 0 tests only how the text begins, so the order of the lower rows is left
  // open.
  EXPECT_EQ(viewer.columns[1]->text.rfind("CAR\n\nCAR2\nCAR11\nCAR10\n", 0), 0u)
      << viewer.columns[1]->text;
  EXPECT_EQ(viewer.columns[2]->text.rfind("<color=#FFAA00>5*</color>\n\n1\n0\n", 0), 0u);
  EXPECT_EQ(viewer.columns[7]->text.rfind("BEST\n\n02:05.00\n00:51.00\n", 0), 0u);
  viewer.NextMap();
  EXPECT_EQ(title.text, "DESERT");
  // Only the heading is there, as no frame has run since the switch and DESERT has no entries.
  EXPECT_EQ(viewer.columns[1]->text, "CAR\n\n");
  viewer.mapIndex = 7;
  viewer.NextMap();
  EXPECT_EQ(title.text, "MALL") << "wraps around";
}

}  // namespace
}  // namespace pursuit
