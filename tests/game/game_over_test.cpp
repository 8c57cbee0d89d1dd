// The end of a run: the device-wide records kept only when beaten, the clock
// rounded to the millisecond before anything compares it, the stage's own best,
// the car's statistics, the game-over texts, a second call doing nothing, and
// the whole game headless: the player's car wrecked, then a tap 2 s later
// restarts through the loading scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/text.h"
#include "game_scene_fixture.h"
#include "headless_game.h"
#include "progress/car_data.h"
#include "support/run_state_access.h"
#include "vehicles/my_collision.h"

namespace pursuit {
namespace {

// Uses GameSceneFixture as it is; its canvases hold plain objects unless a test sets
// contentCanvases before the scene loads.
class GameOverTest : public testing::GameSceneFixture {};

// Each group reads stored value, value of the run, value expected afterwards. The rows fill it by
// position, so the order of the fields matters.
struct RecordCase {
  const char* what;
  float storedTime, runTime, expectTime;
  float storedDist, runDist, expectDist;
  int storedCrashes, runCrashes, expectCrashes;
  int storedItems, runItems, expectItems;
};

TEST_F(GameOverTest, RecordsAreReplacedOnlyWhenBeaten) {
  // In the last row 40.0004 s rounds to 40.000 s, which equals the stored record and so does not
  // beat it.
  const RecordCase cases[] = {
      {"new best", 40.f, 41.5f, 41.5f, 100.f, 120.5f, 120.5f, 3, 4, 4, 2, 5, 5},
      {"equal", 40.f, 40.f, 40.f, 100.f, 100.f, 100.f, 3, 3, 3, 2, 2, 2},
      {"lower", 40.f, 12.25f, 40.f, 100.f, 20.f, 100.f, 3, 1, 3, 2, 0, 2},
      {"beaten only before rounding to the millisecond", 40.f, 40.0004f, 40.f, 0.f, 0.f, 0.f, 0, 0,
       0, 0, 0, 0},
  };
  StartRun();
  // The stage index becomes the suffix of the per-stage key, hence BestItemCount3 below.
  Prefs::SetInt("StageIndex", 3);
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    // GameOver does nothing without a live run, so a restart that failed in the previous round has
    // to stop the test here.
    ASSERT_TRUE(gm()->run().gameStarted);
    Prefs::SetFloat("BestTime", c.storedTime);
    Prefs::SetFloat("BestDist", c.storedDist);
    Prefs::SetInt("BestCrashCount", c.storedCrashes);
    Prefs::SetInt("BestItemCount", c.storedItems);
    Prefs::SetInt("BestItemCount3", c.storedItems);
    // The run's values are written right before GameOver with no frame in between, so the clock
    // and the distance cannot move away from the row's numbers.
    EditRun(*gm()).myTime = c.runTime;
    EditRun(*gm()).playerTopDist = c.runDist;
    EditRun(*gm()).carCrashes = c.runCrashes;
    EditRun(*gm()).itemsPickedThisRound = c.runItems;
    gm()->GameOver();
    EXPECT_TRUE(gm()->run().gameOver);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTime"), c.expectTime);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BestDist"), c.expectDist);
    EXPECT_EQ(Prefs::GetInt("BestCrashCount"), c.expectCrashes);
    EXPECT_EQ(Prefs::GetInt("BestItemCount"), c.expectItems);
    EXPECT_EQ(Prefs::GetInt("BestItemCount3"), c.expectItems) << "per stage too";
    // The next run, as a restart starts it (not the showcase of what this run unlocked).
    Prefs::DeleteKey("UnlockedSomething");
    Prefs::DeleteKey("UnlockedStage");
    gm()->Restart();
    // Ten frames cover the loading scene and the short wait before the run starts by itself.
    Frames(10);
    ASSERT_NE(gm(), nullptr);
  }
}

TEST_F(GameOverTest, TheClockIsRoundedAndTheStageBestAndCarStatisticsKept) {
  StartRun();
  Prefs::SetInt("StageIndex", 2);
  // Stage index 2 goes with this key. The stored 20 s are below the run's time, so the stage
  // record has to change.
  Prefs::SetFloat("BestTime_woods", 20.f);
  CarData* car = general().currentCar();
  ASSERT_NE(car, nullptr);
  // The number of games is compared with its earlier value, so the test does not depend on what
  // the car has already counted.
  const int gamesBefore = car->games;
  EditRun(*gm()).myTime = 31.23456f;
  EditRun(*gm()).playerTopDist = 12.5f;
  EditRun(*gm()).carCrashes = 7;
  gm()->GameOver();
  // 31.23456 s is 31234.56 ms, which rounds to 31235. The records below must hold this rounded
  // time, not the raw one.
  EXPECT_FLOAT_EQ(gm()->run().myTime, 31.235f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTime_woods"), 31.235f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTime_mall"), 0.f) << "only the stage played";
  EXPECT_EQ(car->games, gamesBefore + 1);
  EXPECT_FLOAT_EQ(car->timeRecord, 31.235f);
  EXPECT_EQ(car->crashRecord, 7);
  EXPECT_EQ(Prefs::GetInt("FirstBootDone"), 1) << "a restart starts the next run at once";
  EXPECT_EQ(Prefs::GetString("recent_rank"), "...");
  EXPECT_FALSE(gm()->run().gameStarted);
}

TEST_F(GameOverTest, AStageIndexOutsideTheTableWritesNoStageBest) {
  StartRun();
  // Index 11 has no entry in the stage table. The device-wide record must still be written, so the
  // end of the run may not be abandoned.
  Prefs::SetInt("StageIndex", 11);
  EditRun(*gm()).myTime = 50.f;
  gm()->GameOver();
  EXPECT_TRUE(gm()->run().gameOver);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTime"), 50.f);
  // HasKey is used because a missing key and a stored 0 would read the same through GetFloat.
  for (const char* key : {"BestTime_mall", "BestTime_rounds"}) EXPECT_FALSE(Prefs::HasKey(key));
}

TEST_F(GameOverTest, ASecondGameOverChangesNothing) {
  StartRun();
  Frames(30);
  EditRun(*gm()).myTime = 10.f;
  gm()->GameOver();
  const float at = gm()->run().gameOverTime;
  const double done = gm()->run().gameOverDone;
  // Time has to pass here, or a second stamp could equal the first and go unnoticed.
  Frames(30);
  EditRun(*gm()).myTime = 99.f;
  // With gameStarted forced to true, only the gameOver flag is left to refuse the second call. The
  // call still drops the forced flag, while the stamps and the 10 s record stay.
  EditRun(*gm()).gameStarted = true;  // even a run that looks live again
  gm()->GameOver();
  EXPECT_EQ(gm()->run().gameOverTime, at);
  EXPECT_EQ(gm()->run().gameOverDone, done);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTime"), 10.f);
  EXPECT_FALSE(gm()->run().gameStarted);
}

TEST_F(GameOverTest, NoRunNoGameOver) {
  Boot();
  LoadGame();
  Frame();
  gm()->GameOver();
  EXPECT_FALSE(gm()->run().gameOver);
  // Without a run no record may appear, not even one of 0.
  EXPECT_FALSE(Prefs::HasKey("BestTime"));
}

TEST_F(GameOverTest, TheCanvasesShowTheRecords) {
  // Has to be set before StartRun, because the scene builder reads it during the load. The plain
  // canvases have no text to check.
  contentCanvases = true;
  StartRun();
  EditRun(*gm()).playerTopDist = 30.5f;
  EditRun(*gm()).carCrashes = 1;
  gm()->GameOver();
  const Text* dist = gm()->canvasPortrait->bustedDist.get();
  ASSERT_NE(dist, nullptr);
  // No record was stored before, so the run's own values appear on both sides: the records are
  // updated before the text is built. A single crash takes the singular form.
  EXPECT_EQ(dist->text,
            "<color=#FFEE00FF>TOP DISTANCE 30.5 / RECORD 30.5</color>\n"
            "<color=#FFEE00FF>1 CAR CRASH / RECORD 1</color>");
}

TEST_F(GameOverTest, StageEventsCountOnlyDuringTheRun) {
  StartRun();
  gm()->SnowmanHit();
  gm()->SnowmanHit();
  for (int i = 0; i < 3; ++i) gm()->IcicleSurvived();
  gm()->PerformZarvocalypse(2);
  EXPECT_TRUE(gm()->isZarvocalypse());
  // 130 frames of 1/60 s are about 2.17 s, just past the 2 s asked for.
  for (int i = 0; i < 130; ++i) Frame();
  EXPECT_FALSE(gm()->isZarvocalypse()) << "the mode ends after its seconds";
  gm()->GameOver();
  gm()->SnowmanHit();
  gm()->IcicleSurvived();
  gm()->GhostBirth();
  // Snowmen are counted in the store and icicles in the run state. For both, the calls made after
  // GameOver must leave the count alone.
  EXPECT_EQ(Prefs::GetInt("SnowmanCount"), 2);
  EXPECT_EQ(gm()->run().icicleSurvived, 3);
  EXPECT_EQ(gm()->run().releasedGhosts, 1) << "ghosts count after the game over too";
}

// --- the whole game, headless ----------------------------------------------------------

class GameOverScenarioTest : public ::testing::Test {
 protected:
  // The world owns the input system; this pointer only lets Frame feed it.
  GameOverScenarioTest() { input = &testing::AddHeadlessServices(world); }
  // A touch exists for one frame, as a new finger in its Began phase. BeginFrame comes before
  // world.Frame so that the game sees this frame's input, not the last one's.
  void Frame(bool touch = false) {
    InputSnapshot snap;
    snap.deltaTime = 1.0 / 60.0;
    if (touch) {
      snap.touchCount = 1;
      snap.touches[0].id = 1;
      snap.touches[0].position = {640, 360};
      snap.touches[0].phase = TouchPhase::Began;
    }
    input->BeginFrame(snap);
    world.Frame(1.0 / 60.0);
    // Kept once set, because the loading scene is gone again by the time the test looks.
    if (world.sceneName() == "blankLoader") sawLoader = true;
  }
  World world{3};
  Input* input = nullptr;
  bool sawLoader = false;
};

TEST_F(GameOverScenarioTest, TheWreckedCarEndsTheRunAndATapAfterTwoSecondsRestarts) {
  ASSERT_TRUE(testing::LoadQuickStart(world, 0));
  for (int i = 0;
       i < 600 && !(GameManager::Instance() && GameManager::Instance()->run().gameStarted); ++i)
    Frame();
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->run().gameStarted);
  // The serial tells two managers apart even if the new one were placed at the old one's address.
  const uint64_t firstManager = gm->serial();
  // 120 frames are 2 s of driving, enough for the check that the run lasted more than 1 s.
  for (int i = 0; i < 120; ++i) Frame();
  GameObject* car = gm->player.get();
  ASSERT_NE(car, nullptr);
  MyCollision* damage = car->GetComponent<MyCollision>();
  ASSERT_NE(damage, nullptr) << "the game's car templates carry the damage component";
  damage->hitpoints = 1;
  damage->Kill();
  // No frame runs after Kill, so the run must end and the car be switched off within that call.
  EXPECT_TRUE(gm->run().gameOver);
  EXPECT_FALSE(car->activeSelf());
  const float runTime = gm->run().myTime;
  EXPECT_GT(runTime, 1.f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("BestTime"), runTime);
  EXPECT_EQ(Prefs::GetInt("FirstBootDone"), 1);

  // Touches during the first 2 s of real time do nothing.
  const double over = world.time().realTime();
  // A new touch arrives in each frame until just short of 2 s, measured in real time. The 0.1 s
  // margin keeps the last of them clear of the limit.
  while (world.time().realTime() < over + 1.9) {
    Frame(true);
    ASSERT_TRUE(GameManager::Instance() && GameManager::Instance()->serial() == firstManager)
        << "restarted too early";
  }
  // Twelve frames without a touch are 0.2 s, which carries the time past the 2 s mark, so the
  // single tap that follows must be the one that restarts.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_FLOAT_EQ(GameManager::Instance()->run().myTime, runTime) << "the clock stays frozen";
  Frame(true);
  // One second is left for the loading scene, the new game scene and its automatic start.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(sawLoader) << "the restart passes through the loading scene";
  GameManager* next = GameManager::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->serial(), firstManager) << "a fresh game manager";
  EXPECT_TRUE(next->run().gameStarted) << "and the next run starts at once";
  EXPECT_FALSE(next->run().gameOver);
}

}  // namespace
}  // namespace pursuit
