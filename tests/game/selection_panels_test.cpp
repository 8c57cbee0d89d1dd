// The car and stage panels tied to the progression data: the stage's trophy
// line, START on a locked stage or car saying why, and the car's place in the
// list, on the game scene's real panels.
#include <gtest/gtest.h>

#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/stage_menu_stars.h"
#include "game_scene_fixture.h"
#include "progress/trophy_manager.h"

namespace pursuit {
namespace {

class SelectionPanelsTest : public testing::GameSceneFixture {
 protected:
  void SetUp() override {
    contentCanvases = true;
    world.CreateObject("TrophyManager").AddComponent<TrophyManager>();
    Boot();
    LoadGame();
    Frames(2);
  }
  // The shown text of that object on the landscape canvas.
  std::string TextOf(const std::string& name) {
    std::string out;
    world.ForEachObject([&](GameObject& go) {
      if (!out.empty() || go.name != name || !go.activeInHierarchy()) return;
      if (const Text* t = go.GetComponent<Text>()) out = t->text;
    });
    return out;
  }
  void SelectStage(int stage) {
    general().setCurrentStageIndex(stage);
    Frames(2);
  }
};

TEST_F(SelectionPanelsTest, TheStagePanelCountsOnlyTheSelectedStagesTrophies) {
  TrophyManager::Instance()->FoundTrophy("snowman");  // WOODS
  TrophyManager::Instance()->FoundTrophy("bomb");     // MALL
  // Played once, WOODS stays open.
  Prefs::SetFloat("BestTime_woods", 5.f);
  gm()->CarPanelToggle();
  gm()->SetLevelSelectPhase(true);
  gm()->ForBothCanvases([](CanvasMenu& c) { c.SwitchCarAndStagePanels(); });
  struct Case {
    int stage;
    const char* line;
  };
  for (const Case c : {Case{2, "TROPHIES: 1/8"}, Case{0, "TROPHIES: 1/8"}}) {
    SelectStage(c.stage);
    EXPECT_EQ(TextOf("StageTrophies"), c.line) << c.stage;
  }
  // A locked stage shows no trophy line; nor does the rounds stage, which has none.
  SelectStage(6);
  EXPECT_EQ(TextOf("StageTrophies"), "");
  Prefs::SetInt("StageIndex", 7);
  auto* stars = world.FindObjectOfType<StageMenuStars>();
  ASSERT_NE(stars, nullptr);
  stars->Redraw();
  EXPECT_FALSE(stars->trophyText->gameObject().activeSelf());
}

TEST_F(SelectionPanelsTest, StartOnALockedStageOrCarSaysWhy) {
  general().selectCar("OG");
  SelectStage(6);  // FUTURE, no stars yet
  EXPECT_EQ(gm()->StageLockedReason(),
            "<color=#FF5050>FUTURE IS LOCKED</color>\nIT OPENS AT " +
                std::to_string(TableManager::Instance()->getCurrentMedalLock()) +
                " STARS: YOU HAVE 0");
  gm()->CarSelectionDone();
  EXPECT_FALSE(gm()->isGameStarted());
  SelectStage(0);
  EXPECT_EQ(gm()->StageLockedReason(), "") << "MALL is always open";
  // A locked car's reason comes first: the car panel is where it is changed.
  general().selectCar("MUSCLE");
  ASSERT_FALSE(general().isCurrentUnlocked());
  EXPECT_NE(gm()->LockedReason().find("MUSCLE IS LOCKED"), std::string::npos);
  gm()->CarSelectionDone();
  EXPECT_FALSE(gm()->isGameStarted());
  general().selectCar("OG");
  gm()->CarSelectionDone();
  EXPECT_TRUE(gm()->isGameStarted());
}

TEST_F(SelectionPanelsTest, TheCarPanelShowsTheCarsPlaceInTheList) {
  gm()->CarPanelToggle();
  general().selectCar("OG");
  Frames(2);
  EXPECT_EQ(TextOf("CarIndex"), "1/63");
  general().setCurrentCarIndex(62);
  Frames(2);
  EXPECT_EQ(TextOf("CarIndex"), "63/63");
}

}  // namespace
}  // namespace pursuit
