// The game scene's manager: how it opens, its menu phases, the start of a run
// and the restart through the loading scene.
#include "game/run_summary.h"
#include "game_scene_fixture.h"
#include "support/run_state_access.h"

namespace pursuit {
namespace {

using GameFlowTest = testing::GameSceneFixture;

// No frame runs between the load and the checks, so the phase, the stopped clock and the marker
// must be in place as soon as LoadSceneNow returns.
TEST_F(GameFlowTest, AFirstEntryOpensOnTheTitleWithTheClockStopped) {
  Boot();
  LoadGame();
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Title);
  EXPECT_TRUE(gm()->mainMenuPhase);
  EXPECT_EQ(world.time().timeScale(), 0.f);
  // Shown reads the landscape canvas unless its second argument is true, so this pair of checks
  // covers both.
  EXPECT_TRUE(Shown(MenuType::title));
  EXPECT_TRUE(Shown(MenuType::title, true)) << "every panel call goes to both canvases";
  EXPECT_FALSE(Shown(MenuType::game));
  EXPECT_FALSE(gm()->run().gameStarted);
  EXPECT_NE(world.Find("playerMarker"), nullptr);
}

// Boot is left out, so none of the persistent managers exist. One frame after the load the manager
// is gone and the loader scene is up, with the name of its target left in the NextLevel
// preference.
TEST_F(GameFlowTest, WithoutTheBootChainTheSceneGoesToTheSplash) {
  LoadGame();
  Frame();
  EXPECT_EQ(gm(), nullptr);
  EXPECT_EQ(Prefs::GetString("NextLevel"), "splash");
  EXPECT_EQ(world.sceneName(), "blankLoader");
  // Ten frames are an upper bound for the loader to move on; the exact number is not part of the
  // rule.
  Frames(10);
  EXPECT_EQ(world.sceneName(), "splash");
}

TEST_F(GameFlowTest, AnUnlockedCarOpensTheCarPanelWithThatCar) {
  Boot();
  // general() dereferences the instance that Boot creates, so this cannot come before Boot. The
  // notice below has to be stored before LoadGame, because the opening phase is settled during the
  // load.
  general().cars->Find("TAXI")->unlocked = true;
  Prefs::SetString("UnlockedSomething", "TAXI");
  LoadGame();
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Car);
  EXPECT_EQ(general().getCurrentCarName(), "TAXI");
  EXPECT_TRUE(Shown(MenuType::cars));
  EXPECT_FALSE(Shown(MenuType::title));
  EXPECT_FALSE(Prefs::HasKey("UnlockedSomething")) << "the notice is consumed";
  EXPECT_EQ(world.time().timeScale(), 0.f);
}

// The same key that carries a car's name carries the word STAGE here, which leads to the stage
// panel instead. The stage number travels in a second key, and that one has to be gone after the
// load too, or a later entry would find it again.
TEST_F(GameFlowTest, AnUnlockedStageOpensTheStagePanel) {
  Boot();
  Prefs::SetString("UnlockedSomething", "STAGE");
  Prefs::SetInt("UnlockedStage", 2);
  LoadGame();
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Stage);
  EXPECT_TRUE(gm()->levelSelectPhase);
  EXPECT_FALSE(Prefs::HasKey("UnlockedStage"));
}

TEST_F(GameFlowTest, MenuPhasesFollowTheButtons) {
  Boot();
  LoadGame();
  Frame();
  struct Step {
    const char* what;
    void (*act)(GameManager&);
    MenuPhase phase;
  };
  // The steps run in sequence on one manager, so each starts in the phase the step before it left,
  // and the third column is the phase after the call. Moving a row changes what the following rows
  // test.
  const Step steps[] = {
      {"options", [](GameManager& g) { g.OptionsToggle(); }, MenuPhase::Options},
      {"options again", [](GameManager& g) { g.OptionsToggle(); }, MenuPhase::Title},
      {"car panel", [](GameManager& g) { g.CarPanelToggle(); }, MenuPhase::Car},
      {"to the stage panel", [](GameManager& g) { g.SetLevelSelectPhase(true); }, MenuPhase::Stage},
      {"back to the car panel", [](GameManager& g) { g.SetLevelSelectPhase(false); },
       MenuPhase::Car},
      {"back from cars", [](GameManager& g) { g.BackFromCarsMenu(); }, MenuPhase::Title},
      {"news (read over the title)", [](GameManager& g) { g.WhatsNew(); }, MenuPhase::Title},
      {"back from news", [](GameManager& g) { g.BackFromWhatsNew(); }, MenuPhase::Title},
  };
  for (const Step& s : steps) {
    s.act(*gm());
    EXPECT_EQ(gm()->menuPhase, s.phase) << s.what;
  }
  // Both news steps expect Title, so the phase cannot tell whether the news panel was closed. This
  // check does.
  EXPECT_FALSE(Shown(MenuType::whatsnew));
}

TEST_F(GameFlowTest, TheBackButtonClosesTheCarPanelToTheTitle) {
  Boot();
  LoadGame();
  Frame();
  gm()->CarPanelToggle();
  ASSERT_EQ(gm()->menuPhase, MenuPhase::Car);
  // The key is down in this one frame only, since Frame builds a new snapshot each time. The frame
  // without keys further down separates this press from the next, so that one press cannot be
  // taken for both steps.
  Frame({Key::Escape});
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Title);
  EXPECT_FALSE(gm()->carsPanel);
  // On the title the back button asks to leave the game.
  Frame();
  Frame({Key::Escape});
  Frames(10);
  EXPECT_EQ(world.sceneName(), "exit");
}

// Nothing of a run survives into the next one's start: every counter, flag and
// list of the run state is back at its first value, the start point and the
// records come from the scene and the store.
TEST_F(GameFlowTest, ARunStartsFromACleanRunState) {
  Boot();
  // Stored before the load, so that the start of the run has a record to read; it comes back as
  // previousRecord at the end.
  Prefs::SetFloat("BestTime", 42.f);
  LoadGame();
  Frame();
  // swatWave belongs to the manager, not to the run state. GameStart has to carry it over as the
  // crash count for the first wave, hence the 7 expected below.
  gm()->swatWave = 7;
  // The start point keeps x and z and drops the height: (3, 0, 4) becomes the pair (3, 4).
  gm()->respawn->transform.SetPosition({3.f, 0.f, 4.f});
  // The values written here differ from the ones expected after GameStart, so a field that is not
  // reset shows up as a failed check. A new field of the run state needs a line in both lists.
  RunState& dirty = EditRun(*gm());
  dirty.gameOver = true;
  dirty.myTime = 77.f;
  dirty.timeMode = TimeMode::stopped;
  dirty.inWarpZone = true;
  dirty.notifiers.fill(true);
  dirty.playerTopDist = 500.f;
  dirty.carCrashes = 12;
  dirty.comboCount = 4;
  dirty.itemsPickedThisRound = 9;
  dirty.icicleSurvived = 8;
  dirty.zarvocalypseMode = true;
  dirty.specialsFound = {"CEMETERY"};
  dirty.specialEncounterFound = true;
  dirty.enemyIsClose = true;
  dirty.useAltTarget = true;
  dirty.stillOnCourse = true;
  dirty.itemPicked = dirty.itemActive = true;
  dirty.currentActiveItem = 3;
  dirty.durationMax = dirty.durationLeft = 6.f;
  dirty.nextItemPossibleAt = 1000.f;
  dirty.currentCoins = 5;
  dirty.itemsFired = 4;
  dirty.amok = dirty.fear = dirty.useRadar = dirty.reskinned = true;
  dirty.speedBoostEnds = 90.f;

  gm()->GameStart();
  const RunState& run = gm()->run();
  EXPECT_TRUE(run.gameStarted);
  EXPECT_FALSE(run.gameOver);
  EXPECT_EQ(run.myTime, 0.f);
  EXPECT_EQ(run.timeMode, TimeMode::normal);
  EXPECT_FALSE(run.inWarpZone);
  EXPECT_EQ(run.notifiers, (std::array<bool, 6>{}));
  EXPECT_EQ(run.playerTopDist, 0.f);
  EXPECT_EQ(run.carCrashes, 0);
  // Not every first value is zero or false: the combo starts at 1, and the active item at -1,
  // which keeps "none" apart from index 0.
  EXPECT_EQ(run.comboCount, 1);
  EXPECT_EQ(run.itemsPickedThisRound, 0);
  EXPECT_EQ(run.icicleSurvived, 0);
  EXPECT_FALSE(run.zarvocalypseMode);
  EXPECT_TRUE(run.specialsFound.empty());
  EXPECT_FALSE(run.specialEncounterFound);
  EXPECT_FALSE(run.enemyIsClose);
  EXPECT_FALSE(run.useAltTarget);
  EXPECT_FALSE(run.stillOnCourse);
  EXPECT_FALSE(run.itemPicked);
  EXPECT_FALSE(run.itemActive);
  EXPECT_EQ(run.currentActiveItem, -1);
  EXPECT_EQ(run.durationLeft, 0.f);
  EXPECT_EQ(run.nextItemPossibleAt, 0.f) << "a coin can drop at once";
  EXPECT_EQ(run.currentCoins, 0);
  EXPECT_EQ(run.itemsFired, 0);
  EXPECT_FALSE(run.amok || run.fear || run.useRadar || run.reskinned) << "no effect runs on";
  EXPECT_EQ(run.speedBoostEnds, 0.f);
  EXPECT_EQ(run.itemList.size(), static_cast<size_t>(kItemCount)) << "a fresh powerup table";
  EXPECT_EQ(run.nextSwatWhenCarsCrashed, 7) << "the first wave comes after the scene's wave size";
  EXPECT_EQ(run.playerStartPos, Vec2(3.f, 4.f));
  EXPECT_FLOAT_EQ(run.previousRecord, 42.f);
}

TEST_F(GameFlowTest, StartingARunAndPausingIt) {
  Boot();
  LoadGame();
  Frame();
  // The manager is still on the title, so the toggle has to be refused.
  gm()->PauseToggle();
  EXPECT_FALSE(gm()->paused) << "no pause in the menus";
  gm()->CarSelectionDone();
  EXPECT_TRUE(gm()->run().gameStarted);
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Game);
  EXPECT_EQ(world.time().timeScale(), 1.f);
  EXPECT_TRUE(Shown(MenuType::game));
  EXPECT_FALSE(Shown(MenuType::title));
  // Nothing stored BestTime in this test; with a stored value the record is taken from there, as
  // the 42 s of the test above.
  EXPECT_FLOAT_EQ(gm()->run().previousRecord, 10.f) << "a first run's record reads as 10 s";

  // The second press has to work while the time scale is 0, so reading the key must not depend on
  // scaled time.
  Frame({Key::Escape});
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Paused);
  EXPECT_EQ(world.time().timeScale(), 0.f);
  EXPECT_TRUE(Shown(MenuType::pause));
  Frame();
  Frame({Key::Escape});
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Game);
  EXPECT_EQ(world.time().timeScale(), 1.f);

  // The same call is made twice with only the warp zone flag changed, so the flag alone accounts
  // for the refusal.
  EditRun(*gm()).inWarpZone = true;
  gm()->Pause(true);
  EXPECT_FALSE(gm()->paused) << "no pause inside a warp zone";
  EditRun(*gm()).inWarpZone = false;
  gm()->Pause(true);
  EXPECT_TRUE(gm()->paused) << "focus loss pauses a run";
}

TEST_F(GameFlowTest, ALockedCarCannotBeStarted) {
  Boot();
  LoadGame();
  Frame();
  general().setCurrentCarIndex(19);  // TAXI, locked
  gm()->CarSelectionDone();
  EXPECT_FALSE(gm()->run().gameStarted);
  EXPECT_TRUE(general().isLockedClicked());
  // The clock stands still in the menus, so scaled time would not clear the feedback. Ten frames
  // of 1/60 s are about 0.17 s of real time.
  Frames(10);  // 0.1 s of real time clears the feedback
  EXPECT_FALSE(general().isLockedClicked());
}

TEST_F(GameFlowTest, ARestartStartsTheNextRunAtOnce) {
  Boot();
  LoadGame();
  Frame();
  gm()->CarSelectionDone();
  Frames(30);
  // The end of a run leaves this for the reloaded scene.
  Prefs::SetInt("FirstBootDone", 1);
  gm()->Restart();
  Frame();
  EXPECT_EQ(world.sceneName(), "blankLoader");
  // Stops at the first frame in the game scene, because the waiting state checked next lasts only
  // a few frames. The limit of 20 keeps a failed load from looping forever.
  for (int i = 0; i < 20 && world.sceneName() != "game"; ++i) Frame();
  ASSERT_EQ(world.sceneName(), "game");
  ASSERT_NE(gm(), nullptr);
  EXPECT_TRUE(gm()->readyAndWaiting);
  Frame();
  EXPECT_FALSE(gm()->canvasLandscape->gameObject().activeSelf()) << "hidden until the start";
  EXPECT_FALSE(gm()->canvasPortrait->gameObject().activeSelf());
  Frames(5);  // more than 0.06 s of scene time
  ASSERT_NE(gm(), nullptr);
  EXPECT_TRUE(gm()->run().gameStarted);
  EXPECT_FALSE(gm()->readyAndWaiting);
}

TEST_F(GameFlowTest, BackToTitleOpensTheTitleOnReload) {
  Boot();
  LoadGame();
  Frame();
  gm()->CarSelectionDone();
  // The same flag that makes a restart start at once is set here, so the title must win because of
  // BackToTitle and not because the flag is missing.
  Prefs::SetInt("FirstBootDone", 1);
  gm()->BackToTitle();
  Frames(10);
  ASSERT_NE(gm(), nullptr);
  EXPECT_FALSE(gm()->readyAndWaiting);
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Title);
}

TEST_F(GameFlowTest, TurningTheScreenRebuildsTheOpenPanelOnTheOtherCanvas) {
  Boot();
  LoadGame();
  Frame();
  general().LandscapeMode();
  Frame();
  EXPECT_TRUE(gm()->canvasLandscape->gameObject().activeSelf());
  EXPECT_FALSE(gm()->canvasPortrait->gameObject().activeSelf());
  // The panel is opened while the landscape canvas is active. After the turn the phase must still
  // be Car and the panel must show on the portrait canvas.
  gm()->CarPanelToggle();
  general().PortraitMode();
  Frame();
  EXPECT_TRUE(gm()->canvasPortrait->gameObject().activeSelf());
  EXPECT_FALSE(gm()->canvasLandscape->gameObject().activeSelf());
  EXPECT_EQ(gm()->menuPhase, MenuPhase::Car);
  EXPECT_TRUE(Shown(MenuType::cars, true));
}

TEST_F(GameFlowTest, ASecondManagerRemovesItself) {
  Boot();
  LoadGame();
  // Remembered before the second manager exists, so the check shows that the first one stays the
  // instance and that the count drops back to one.
  GameManager* first = gm();
  world.CreateObject("Another").AddComponent<GameManager>();
  Frame();
  EXPECT_EQ(gm(), first);
  EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
}

}  // namespace
}  // namespace pursuit

namespace pursuit {
namespace {

TEST_F(GameFlowTest, TheTrailNamesEachSceneAndPhaseOnce) {
  game::PhaseTrail trail;
  Boot();
  LoadGame();
  trail.Observe(world);
  Frame();
  trail.Observe(world);
  gm()->CarPanelToggle();
  trail.Observe(world);
  gm()->CarSelectionDone();
  trail.Observe(world);
  trail.Observe(world);
  // Five observations give three entries: two on the title, one on the car panel and two in the
  // run. A repeat of the last scene and phase adds nothing.
  EXPECT_EQ(trail.trail(), "game:title>game:car>game:game");
  EXPECT_NE(game::RunSummaryFields(world).find("phase=game"), std::string::npos);
}

}  // namespace
}  // namespace pursuit
