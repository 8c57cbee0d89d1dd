// The stage menu's stage switch on the real game scene: the arrows wrap over the
// eight stages, a switch shows the new stage behind the black overlay over a few
// frames and ignores arrows until it is shown, nothing of the old stage stays,
// the stored stage index follows, and a run started afterwards is driven on the
// new stage with its pursuers.
#include "game/stage_library.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/pursuers/pursuer_templates.h"
#include "content/pursuers/stage_spawners.h"
#include "content/stages/stage_content.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "game/stage_model_menu.h"
#include "headless_game.h"
#include "progress/general_manager.h"
#include "progress/score_manager.h"
#include "world/ground_manager.h"
#include "world/stage_pooler.h"
#include "world/stage_populate.h"

namespace pursuit {
namespace {

GameObject* RootOf(GameObject* go) {
  while (go && go->parent()) go = go->parent();
  return go;
}

class StageLibraryTest : public ::testing::Test {
 protected:
  // The whole game opened at its title on `stage`, through the start-up scene.
  void Open(int stage) {
    input = &testing::AddHeadlessServices(world, {.renderer = false});
    ASSERT_TRUE(testing::LoadQuickStart(world, stage, 0, /*toMenus=*/true));
    for (int i = 0; i < 30 && !(gm() && gm()->creationDone && world.sceneName() == "game"); ++i)
      Frame();
    ASSERT_NE(gm(), nullptr);
    ASSERT_NE(library(), nullptr);
  }
  void Frame() { testing::PlayFrame(world, *input); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The shown button of that name (the stage itself is called "Stage" too).
  bool Click(std::string_view name) {
    Button* button = nullptr;
    world.ForEachObject([&](GameObject& go) {
      if (button || go.isTemplate() || go.name != name || !go.activeInHierarchy()) return;
      button = go.GetComponent<Button>();
    });
    return button && button->Click();
  }
  // Title, then the car panel, then the stage panel, as a player taps.
  void OpenStagePanel() {
    ASSERT_TRUE(Click("Play"));
    Frame();
    ASSERT_TRUE(Click("Stage"));
    Frame();
    ASSERT_TRUE(gm()->isStageMenuPhase());
  }
  // Frames until the switch under way has lifted its overlay.
  void FinishSwitch() {
    for (int i = 0; i < 10 && (library()->busy || blackFrameShown()); ++i) Frame();
    ASSERT_FALSE(library()->busy);
    ASSERT_FALSE(blackFrameShown());
    Frame();  // the old stage's last objects are swept
  }
  bool blackFrameShown() const {
    const GameObject* f = library()->blackFrame.get();
    return f && f->activeSelf();
  }

  GameManager* gm() const { return GameManager::Instance(); }
  StageLibrary* library() const { return StageLibrary::Instance(); }

  // Every stage pooler and every stage root in the scene, inactive ones too.
  std::vector<StagePooler*> Poolers() const { return world.FindObjectsOfType<StagePooler>(true); }

  // The one stage in the scene is stage `stage`, with nothing of any other left:
  // one root, one pooler, whose tiles (placed and stored) are all this stage's,
  // and every tile collider sits under that root.
  void ExpectOnlyStage(int stage) {
    const std::string look = content::StageLookOf(stage).name;
    const std::vector<StagePooler*> poolers = Poolers();
    ASSERT_EQ(poolers.size(), 1u);
    StagePooler* pooler = poolers[0];
    GameObject& root = pooler->gameObject();
    EXPECT_EQ(StagePooler::current(), pooler);
    ASSERT_FALSE(pooler->variousPieces.empty());
    EXPECT_EQ(pooler->variousPieces[0]->name.rfind(look + "_", 0), 0u)
        << pooler->variousPieces[0]->name;
    ASSERT_NE(GroundManager::Instance(), nullptr);
    EXPECT_EQ(&GroundManager::Instance()->gameObject(), &root) << "the new stage's ground manager";
    EXPECT_EQ(GeneralManager::Instance()->currentStage.get(), &root);
    int stageRoots = 0;
    world.ForEachObject([&](GameObject& go) {
      if (!go.isTemplate() && !go.parent() && go.GetComponent<StagePooler>()) ++stageRoots;
    });
    EXPECT_EQ(stageRoots, 1);
    size_t tiles = 0;
    for (StagePopulate* tile : world.FindObjectsOfType<StagePopulate>(true)) {
      ++tiles;
      EXPECT_EQ(RootOf(&tile->gameObject()), &root) << tile->gameObject().name;
      const std::string& name = tile->gameObject().name;
      const bool named = name.rfind(look + "_", 0) == 0 || name.rfind("stage_", 0) == 0 ||
                         name == "STARTER_GROUND_ZERO";
      EXPECT_TRUE(named) << name;
    }
    EXPECT_EQ(tiles, pooler->storedCount() + 1) << "the stored copies and the starter";
    for (BoxCollider* box : world.FindObjectsOfType<BoxCollider>(true)) {
      GameObject* top = RootOf(&box->gameObject());
      if (!top->isTemplate() && top->name.rfind("Stage", 0) == 0) {
        EXPECT_EQ(top, &root);
      }
    }
    EXPECT_EQ(Prefs::GetInt("StageIndex"), stage);
    EXPECT_EQ(GeneralManager::Instance()->getCurrentStageIndex(), stage);
    EXPECT_EQ(library()->index, stage);
    EXPECT_EQ(library()->shownIndex(), stage);
    const Color bg = gm()->mainCam->backgroundColor;
    const Color want = content::StageLookOf(stage).background;
    EXPECT_EQ(bg.r, want.r);
    EXPECT_EQ(bg.g, want.g);
    EXPECT_EQ(bg.b, want.b);
    EXPECT_EQ(gm()->spawners.get(), content::PursuerSpawners(world, stage).get());
    EXPECT_EQ(gm()->useTimerReset, content::StagePlaysInRounds(stage));
  }

  World world{4};
  Input* input = nullptr;
};

struct BrowseCase {
  const char* name;
  int dir;
  int expected;
};

TEST_F(StageLibraryTest, ArrowsWrapOverTheEightStagesAndShowTheNewStageAlone) {
  // One after another from stage 7, as a player taps them.
  const BrowseCase steps[] = {
      {"forward from the last stage to the first", +1, 0},
      {"back from the first stage to the last", -1, 7},
      {"back in the middle", -1, 6},
      {"forward in the middle", +1, 7},
  };
  Open(7);
  ExpectOnlyStage(7);
  OpenStagePanel();
  for (const BrowseCase& c : steps) {
    SCOPED_TRACE(c.name);
    library()->Browse(c.dir);
    EXPECT_TRUE(library()->busy);
    EXPECT_TRUE(blackFrameShown()) << "the overlay hides the swap";
    FinishSwitch();
    ExpectOnlyStage(c.expected);
  }
}

TEST_F(StageLibraryTest, ASecondArrowDuringASwitchIsIgnored) {
  Open(2);
  OpenStagePanel();
  library()->Browse(+1);
  int frames = 0;
  while (library()->busy && frames < 10) {
    // Until the new stage is shown, arrows either way change nothing.
    library()->Browse(+1);
    library()->Browse(-1);
    library()->SelectLast();
    EXPECT_EQ(library()->index, 3);
    Frame();
    ++frames;
  }
  EXPECT_GE(frames, 2) << "the switch takes more than a frame";
  FinishSwitch();
  ExpectOnlyStage(3);
}

TEST_F(StageLibraryTest, TheMenuArrowsGoThroughTheLibrary) {
  Open(6);
  OpenStagePanel();
  ASSERT_TRUE(Click("Next"));
  FinishSwitch();
  ExpectOnlyStage(7);
  ASSERT_TRUE(Click("Next"));
  FinishSwitch();
  ExpectOnlyStage(0);
  ASSERT_TRUE(Click("Previous"));
  FinishSwitch();
  ExpectOnlyStage(7);
}

TEST_F(StageLibraryTest, BetweenTwoStagesNothingOfEitherIsLeft) {
  Open(0);
  OpenStagePanel();
  // One frame into a switch the old stage has been swept and the new one is not
  // laid yet: no tile and nothing under a stage root (so no tile collider), no
  // pooler or ground manager.
  auto expectBare = [&] {
    EXPECT_TRUE(Poolers().empty());
    EXPECT_TRUE(world.FindObjectsOfType<StagePopulate>(true).empty());
    size_t stageObjects = 0;
    world.ForEachObject([&](GameObject& go) {
      const GameObject* top = RootOf(&go);
      if (!top->isTemplate() && top->name == "Stage") ++stageObjects;
    });
    EXPECT_EQ(stageObjects, 0u);
    EXPECT_EQ(GroundManager::Instance(), nullptr);
    EXPECT_EQ(StagePooler::current(), nullptr);
    EXPECT_TRUE(blackFrameShown());
  };
  library()->Browse(+1);
  Frame();
  expectBare();
  FinishSwitch();
  ExpectOnlyStage(1);
  library()->Browse(-1);
  Frame();
  expectBare();
  FinishSwitch();
  ExpectOnlyStage(0);
}

TEST_F(StageLibraryTest, SelectLastShowsAndStoresTheLastStage) {
  Open(1);
  library()->SelectLast();
  EXPECT_EQ(Prefs::GetInt("StageIndex"), 7) << "stored at once";
  library()->SelectLast();  // ignored while busy
  FinishSwitch();
  ExpectOnlyStage(7);
}

TEST_F(StageLibraryTest, TheWhatsNewViewKeepsTheChosenStage) {
  Open(2);
  gm()->WhatsNew();
  FinishSwitch();
  ExpectOnlyStage(2);
  gm()->BackFromWhatsNew();
  FinishSwitch();
  ExpectOnlyStage(2);
  EXPECT_EQ(Prefs::GetInt("StageIndex"), 2);
}

struct StoredCase {
  const char* name;
  int stored;
  int shown;
};

TEST_F(StageLibraryTest, AStoredIndexOutOfRangeShowsAndStoresAStage) {
  const StoredCase cases[] = {
      {"past the last stage", 8, 0},
      {"far past", 1000, 0},
      {"negative", -1, 7},
  };
  Open(3);
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A stored index the menus would never write, read at the next load.
    Prefs::SetInt("StageIndex", c.stored);
    const GameManager* old = gm();
    gm()->Restart();
    for (int i = 0; i < 30 && !(gm() && gm() != old && gm()->creationDone); ++i) Frame();
    ASSERT_NE(gm(), nullptr);
    ASSERT_NE(library(), nullptr);
    ExpectOnlyStage(c.shown);
  }
}

TEST_F(StageLibraryTest, ARunAfterASwitchIsDrivenOnTheNewStage) {
  Open(0);
  OpenStagePanel();
  library()->Browse(-1);
  FinishSwitch();
  library()->Browse(-1);
  FinishSwitch();
  ExpectOnlyStage(6);
  // FUTURE opens at 19 stars: four diamond stages give 20.
  for (int stage = 0; stage < 4; ++stage) ScoreManager::Instance()->setHighscore(stage, 120.f);
  ASSERT_TRUE(Click("Start"));
  Frames(5);
  ASSERT_TRUE(gm()->run().gameStarted);
  EXPECT_EQ(library(), nullptr) << "the start of the run takes the library away";
  // Drive a little: the tiles come from the new stage's pooler, onto its grid.
  GameObject* car = gm()->player.get();
  ASSERT_NE(car, nullptr);
  car->transform.SetPosition({66.f, 0.5f, 0.f});
  Frames(40);
  ASSERT_EQ(Poolers().size(), 1u);
  StagePooler* pooler = Poolers()[0];
  EXPECT_EQ(StagePooler::current(), pooler);
  const Vec2 latest = pooler->getLatestTileLocation();
  EXPECT_EQ(latest.x, 66.f);
  EXPECT_EQ(latest.y, 0.f);
  EXPECT_EQ(&GroundManager::Instance()->gameObject(), &pooler->gameObject());
  EXPECT_EQ(gm()->spawners.get(), content::PursuerSpawners(world, 6).get());
  // The first pursuer and the spawner group of the run are the new stage's.
  int spawnerGroups = 0;
  const GameObject* group = content::PursuerSpawners(world, 6).get();
  world.ForEachObject([&](GameObject& go) {
    if (!go.isTemplate() && !go.parent() && group && go.name == group->name) ++spawnerGroups;
  });
  EXPECT_EQ(spawnerGroups, 1);
}

}  // namespace
}  // namespace pursuit
