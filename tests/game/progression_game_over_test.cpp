// Game over in the whole: the score table row and its medal, the stage
// highscore and games counter, the stars that open a stage, the unlock check,
// the notice of what was unlocked and the next scene load that shows it off;
// and the stage objects that unlock a car on the spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/ui/text.h"
#include "game/unlock_notice.h"
#include "game_scene_fixture.h"
#include "progress/unlock_triggers.h"
#include "support/run_state_access.h"
#include "world/collision_layers.h"

namespace pursuit {
namespace {

class ProgressionGameOverTest : public testing::GameSceneFixture {
 protected:
  ScoreManager& scores() { return *ScoreManager::Instance(); }
  TableManager& table() { return *TableManager::Instance(); }
  void EndRun(float seconds) {
    EditRun(*gm()).myTime = seconds;
    gm()->GameOver();
  }
  // A restart, as the tap after the game over makes it.
  void Reload() {
    const GameManager* old = gm();
    gm()->Restart();
    for (int i = 0; i < 30 && !(gm() && gm() != old && gm()->creationDone); ++i) Frame();
    ASSERT_NE(gm(), nullptr);
  }
};

TEST_F(ProgressionGameOverTest, AFirstBronzeOnTheMallOpensWinter) {
  StartRun();
  EXPECT_EQ(Prefs::GetInt("NextLockedStage"), 1) << "taken at the start of the run";
  EndRun(35.f);
  ASSERT_EQ(table().savedTable.size(), 1u);
  const TableEntry& row = table().savedTable[0];
  EXPECT_EQ(row.mapName, "MALL");
  EXPECT_EQ(row.carName, "OG");
  EXPECT_EQ(row.bronze, 1);
  EXPECT_FLOAT_EQ(scores().getHighscore(0), 35.f);
  EXPECT_TRUE(gm()->run().newRecord);
  EXPECT_EQ(scores().gamesPlayed, 1);
  EXPECT_EQ(table().getTotalCount(), 1);
  EXPECT_EQ(Prefs::GetInt("UnlockedStage", -1), 1);
  // The same game over unlocked MUSCLE (after the stage notice): the stage wins the notice.
  EXPECT_TRUE(general().isUnlocked("MUSCLE"));
  EXPECT_EQ(UnlockNotice::NoticeText(), "STAGE UNLOCKED!");
  // Stored for the next launch too.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("0highscore"), 35.f);
  EXPECT_TRUE(Prefs::HasKey("TableData"));

  Reload();
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Stage) << "the stage panel shows what opened";
  EXPECT_EQ(general().getCurrentStageIndex(), 1);
  EXPECT_FALSE(Prefs::HasKey("UnlockedSomething"));
  EXPECT_FALSE(Prefs::HasKey("UnlockedStage"));
  EXPECT_TRUE(table().isUnlocked());
}

TEST_F(ProgressionGameOverTest, ATwentyFiveSecondRunUnlocksMuscleAndShowsIt) {
  contentCanvases = true;
  StartRun();
  EndRun(25.f);
  EXPECT_TRUE(general().isUnlocked("MUSCLE"));
  EXPECT_FALSE(Prefs::HasKey("UnlockedStage")) << "no medal, no stage";
  EXPECT_EQ(UnlockNotice::NoticeText(), "\"MUSCLE\"\nUNLOCKED!");
  Frames(3);
  Text* label = nullptr;
  world.ForEachObject([&](GameObject& go) {
    if (!label && go.name == "UnlockNotice" && go.activeInHierarchy())
      label = go.GetComponent<Text>();
  });
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "\"MUSCLE\"\nUNLOCKED!");
  // Gone 5 s after the game over.
  for (int i = 0; i < 5 * 60 + 10; ++i) Frame();
  EXPECT_EQ(label->text, "");

  Reload();
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Car);
  EXPECT_EQ(general().getCurrentCarName(), "MUSCLE") << "the car panel opens on the new car";
}

TEST_F(ProgressionGameOverTest, AMedalThatDoesNotReachTheNextLockLeavesNoStageNotice) {
  Boot();
  // WINTER is open already: the next lock is WOODS at 3 stars.
  scores().setHighscore(1, 31.f);
  LoadGame();
  Frame();
  gm()->CarSelectionDone();
  Frame();
  ASSERT_TRUE(gm()->run().gameStarted);
  ASSERT_EQ(Prefs::GetInt("NextLockedStage"), 3);
  EndRun(32.f);
  EXPECT_EQ(table().getTotalCount(), 2);
  EXPECT_FALSE(Prefs::HasKey("UnlockedStage"));
}

TEST_F(ProgressionGameOverTest, ALockedStageCannotBeStarted) {
  Boot();
  LoadGame();
  Frame();
  Prefs::SetInt("StageIndex", 4);  // CAR SHOP needs 9 stars
  gm()->CarSelectionDone();
  Frame();
  EXPECT_FALSE(gm()->run().gameStarted);
  EXPECT_TRUE(general().isLockedClicked());
}

TEST_F(ProgressionGameOverTest, TheGamesCounterReportsItsMilestonesOnce) {
  std::vector<std::string> lines;
  log::SetDevEnabled(true);
  log::SetSink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
  StartRun();
  scores().gamesPlayed = 99;
  EndRun(5.f);
  Reload();
  Frames(5);
  EndRun(5.f);
  log::SetSink(nullptr);
  log::SetDevEnabled(false);
  EXPECT_EQ(scores().gamesPlayed, 101);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ReportAchievement: Games100"), 1);
}

TEST_F(ProgressionGameOverTest, StageObjectsUnlockTheirCarOnceDuringARun) {
  StartRun();
  GameObject& glass = world.CreateObject("Glass");
  auto& hit = glass.AddComponent<CollisionUnlock>();
  GameObject& checkpoint = world.CreateObject("Checkpoint");
  auto& gate = checkpoint.AddComponent<TriggerUnlock>();
  gate.carName = "MEGA";
  GameObject& pursuer = world.CreateObject("Pursuer");
  pursuer.SetLayer(kPursuerLayer);
  auto& pursuerBox = pursuer.AddComponent<BoxCollider>();
  GameObject& car = world.CreateObject("PlayerCar");
  car.SetLayer(kPlayerLayer);
  auto& carBox = car.AddComponent<BoxCollider>();

  gate.OnTriggerEnter(pursuerBox);
  EXPECT_FALSE(general().isUnlocked("MEGA")) << "only the player's car counts";
  gate.OnTriggerEnter(carBox);
  EXPECT_TRUE(general().isUnlocked("MEGA"));
  EXPECT_TRUE(gate.isDone);
  Collision c;
  c.collider = &carBox;
  hit.OnCollisionEnter(c);
  EXPECT_TRUE(general().isUnlocked("GLASSIE"));
  EXPECT_EQ(Prefs::GetString("UnlockedSomething"), "GLASSIE");

  // A hidden car that appears during the run; one appearing in the menus does nothing.
  GameObject& bigCar = world.CreateObject("BigUltra");
  bigCar.SetActive(false);
  bigCar.AddComponent<UnlockCar>();
  bigCar.SetActive(true);
  EXPECT_TRUE(general().isUnlocked("ULTRA"));
  gm()->GameOver();
  GameObject& tire = world.CreateObject("BigTire");
  tire.SetActive(false);
  auto& found = tire.AddComponent<UnlockCar>();
  found.carName = "TRACTOR";
  tire.SetActive(true);
  EXPECT_FALSE(general().isUnlocked("TRACTOR")) << "the run is over";
  EXPECT_TRUE(found.isDone) << "and the object has had its chance";
}

}  // namespace
}  // namespace pursuit
