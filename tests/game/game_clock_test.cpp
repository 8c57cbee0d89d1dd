// The run clock and what runs with it: milestones, rounds, combos, the time
// modes, distance, special locations, the trophy arrow and the vignette.
#include <cmath>

#include "engine/input/screen.h"
#include "engine/ui/text.h"
#include "game/collect_meter.h"
#include "game_scene_fixture.h"
#include "support/run_state_access.h"

namespace pursuit {
namespace {

// Runs the game manager frame by frame and checks what it derives from the clock, the car's
// position and reported wrecks. Tests either call StartRun(), or go through Boot(), LoadGame() and
// CarSelectionDone() themselves when something must be set before the run begins. Two times
// matter: RunFor() counts the frame time fed in, which passes even when the game stands still,
// while Now() reads game time, which slow motion stretches and a stop holds. A new time mode takes
// hold from the frame after the call, so many tests spend a frame before they measure.
class GameClockTest : public testing::GameSceneFixture {
 protected:
  GameClockTest() {
    contentCanvases = true;
    world.AddSystem<Screen>(1280, 720);
  }

  std::string Banner(bool portrait = false) {
    CanvasMenu* c = portrait ? gm()->canvasPortrait.get() : gm()->canvasLandscape.get();
    return c->timeStepTitle->text;
  }
  float Now() const { return static_cast<float>(world.time().time()); }
  // Frames of `dt` until `seconds` of real time have passed.
  void RunFor(double seconds, double dt = 1.0 / 60.0) {
    // The small tolerance keeps accumulated rounding from adding a frame: 1.0 s in steps of 0.05
    // takes 20 frames even if the sum ends a hair below 1.
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame({}, dt);
  }
  PostProfile& vignetteProfile() { return *gm()->cameraPostProcess->profile; }
};

// --- the clock and milestones -------------------------------------------------------------

TEST_F(GameClockTest, MilestonesFireOnceEachAsTheClockPassesThem) {
  StartRun();
  struct Fired {
    float at;
    std::string banner;
  };
  std::vector<Fired> fired;
  // The notifier flags stay set, so this remembers which were already noted and turns each flag
  // into a single entry, in the order of firing.
  std::array<bool, 6> seen{};
  // Goes a little past the last milestone at 180 s.
  while (gm()->run().myTime < 185.f) {
    Frame({}, 0.25);
    for (size_t i = 0; i < seen.size(); ++i) {
      if (gm()->run().notifiers[i] && !seen[i]) {
        seen[i] = true;
        fired.push_back({gm()->run().myTime, Banner()});
        EXPECT_EQ(Banner(true), Banner()) << "both canvases show the banner";
      }
    }
  }
  const struct {
    float second;
    const char* banner;
  } expected[] = {{30, "30 SEC!"},   {60, "60 SEC!"},   {90, "90 SEC!"},
                  {120, "120 SEC!"}, {150, "150 SEC!"}, {180, "180 SEC!"}};
  ASSERT_EQ(fired.size(), std::size(expected));
  for (size_t i = 0; i < fired.size(); ++i) {
    EXPECT_EQ(fired[i].banner, expected[i].banner);
    EXPECT_GE(fired[i].at, expected[i].second) << expected[i].banner;
    // Frames are 0.25 s long, so the clock can overshoot a milestone by at most that much; the
    // extra 0.01 absorbs rounding.
    EXPECT_LT(fired[i].at, expected[i].second + 0.26f) << "on the first frame past it";
  }
}

TEST_F(GameClockTest, AMilestoneBannerClearsAfterItsTime) {
  StartRun();
  while (!gm()->run().notifiers[0]) Frame({}, 0.25);
  EXPECT_EQ(Banner(), "30 SEC!");
  RunFor(1.3);
  EXPECT_EQ(Banner(), "30 SEC!");
  // The two waits add up to 1.5 s, so the banner has to clear somewhere between 1.3 s and 1.5 s
  // after it fired.
  RunFor(0.2);
  EXPECT_EQ(Banner(), "");
}

TEST_F(GameClockTest, AClockThatJumpsFiresTheHighestMilestoneFirstThenOnePerFrame) {
  Boot();
  LoadGame();
  Frame();
  // Scene time that passed before the run began shows on the clock at once.
  world.time().SetTimeScale(1.f);
  while (world.time().sceneTime() < 125.0) Frame({}, 0.25);
  gm()->CarSelectionDone();
  Frame();
  // Between 120 and 150 s exactly four milestones are due, which the banners and flags below
  // depend on.
  ASSERT_GT(gm()->run().myTime, 120.f);
  ASSERT_LT(gm()->run().myTime, 150.f);
  EXPECT_EQ(Banner(), "120 SEC!");
  const char* next[] = {"90 SEC!", "60 SEC!", "30 SEC!"};
  // The overdue milestones are worked off downwards, one per frame, so each later banner replaces
  // the one before it.
  for (const char* banner : next) {
    Frame();
    EXPECT_EQ(Banner(), banner);
  }
  // The flags run from 30 s upwards; those for 150 and 180 s must still be free to fire later.
  EXPECT_EQ(gm()->run().notifiers, (std::array<bool, 6>{true, true, true, true, false, false}));
}

// --- time modes ---------------------------------------------------------------------------

struct TimeModeCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the rows capture nothing.
  void (*enter)(GameManager&);
  // Run seconds gained per second of frame time.
  float clockRate;
  bool halted;
};

void PrintTo(const TimeModeCase& c, std::ostream* os) { *os << c.name; }

class TimeModes : public GameClockTest, public ::testing::WithParamInterface<TimeModeCase> {};

TEST_P(TimeModes, SetHowFastTheClockRunsAndWhatIsHalted) {
  const TimeModeCase& c = GetParam();
  StartRun();
  Frames(30);
  c.enter(*gm());
  Frame();  // the mode's scale takes over from the next frame
  const float before = gm()->run().myTime;
  Frames(60);
  // Sixty frames make one second, so the gain equals the rate itself. The tolerance is slightly
  // more than one frame of 0.0167 s.
  EXPECT_NEAR(gm()->run().myTime - before, c.clockRate * 1.f, 0.02f);
  EXPECT_EQ(gm()->isHalted(), c.halted);
}

// Halted and a standing clock are two different things: pausing holds the clock without counting
// as halted, and the warp zone is halted while the clock runs at full rate. The slow row asks for
// a duration of 100 so that the mode outlasts the measurement.
INSTANTIATE_TEST_SUITE_P(
    Modes, TimeModes,
    ::testing::Values(
        TimeModeCase{"normal", [](GameManager&) {}, 1.f, false},
        TimeModeCase{"slow", [](GameManager& g) { g.BulletTime(100.f); }, 0.5f, false},
        TimeModeCase{"stopped", [](GameManager& g) { g.StopTheTime(); }, 0.f, true},
        TimeModeCase{"paused", [](GameManager& g) { g.PauseToggle(); }, 0.f, false},
        TimeModeCase{"warpZone", [](GameManager& g) { EditRun(g).inWarpZone = true; }, 1.f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameClockTest, SlowMotionEndsAfterPointFourOfItsDurationInGameTime) {
  StartRun();
  Frames(10);
  const float start = Now();
  gm()->WarpDriveFX(true);
  gm()->BulletTime(5.f);
  // The end lies 0.4 of the duration ahead in game time: 5 x 0.4 = 2 s.
  EXPECT_FLOAT_EQ(gm()->run().bulletTimeEnd, start + 2.f);
  Frame();
  EXPECT_FLOAT_EQ(gm()->fixedDeltaTime, 0.02f) << "the first slow frame keeps the old step";
  Frame();
  // The physics step shrinks with the time scale, 0.02 x 0.5 = 0.01, one frame later than the mode
  // itself.
  EXPECT_FLOAT_EQ(gm()->fixedDeltaTime, 0.01f);
  // Waits on game time, which passes at half speed, so these 2 s take about 4 s of frames. The
  // mode must hold until the end has been passed; the frame after the loop is the one that notices
  // and returns to normal.
  while (Now() <= start + 2.f) {
    EXPECT_EQ(gm()->run().timeMode, TimeMode::bulletTime);
    Frame();
  }
  Frame();
  EXPECT_EQ(gm()->run().timeMode, TimeMode::normal);
  EXPECT_EQ(world.time().timeScale(), 1.f);
  EXPECT_FLOAT_EQ(gm()->fixedDeltaTime, 0.02f);
  EXPECT_FALSE(vignetteProfile().vignette.enabled) << "normal time turns the vignette off";
}

TEST_F(GameClockTest, ASecondSlowMotionReplacesTheEnd) {
  StartRun();
  gm()->BulletTime(10.f);
  Frames(5);
  const float now = Now();
  gm()->BulletTime(1.f);
  // 1 x 0.4 = 0.4 s from now, although the first call would have lasted 4 s. The latest call wins
  // even when it ends sooner; durations are neither added nor compared.
  EXPECT_FLOAT_EQ(gm()->run().bulletTimeEnd, now + 0.4f);
}

TEST_F(GameClockTest, StoppingTheTimeIsRefusedOnceTheRunIsOver) {
  StartRun();
  EditRun(*gm()).gameOver = true;
  gm()->StopTheTime();
  EXPECT_EQ(gm()->run().timeMode, TimeMode::normal);
  // The popup stops time as well during a run, so it must meet the same refusal as a direct stop.
  gm()->SetPopupPhase(true);
  EXPECT_EQ(gm()->run().timeMode, TimeMode::normal);
}

TEST_F(GameClockTest, TheTrophyPopupStopsPlayAndHidesTheGamePanelUntilItCloses) {
  StartRun();
  gm()->SetPopupPhase(true);
  Frame();
  EXPECT_EQ(gm()->run().timeMode, TimeMode::stopped);
  EXPECT_TRUE(gm()->isHalted());
  EXPECT_FALSE(Shown(MenuType::game));
  EXPECT_FALSE(Shown(MenuType::game, true));
  const float clock = gm()->run().myTime;
  Frames(30);
  EXPECT_EQ(gm()->run().myTime, clock) << "the clock holds while time is stopped";
  gm()->SetPopupPhase(false);
  Frame();
  EXPECT_EQ(gm()->run().timeMode, TimeMode::normal);
  EXPECT_TRUE(Shown(MenuType::game));
  // Closing the popup restores the mode first; the clock needs a further frame or two before it
  // moves again.
  Frames(2);
  EXPECT_GT(gm()->run().myTime, clock);
}

TEST_F(GameClockTest, FindingATrophyAfterTheRunOnlyHidesTheArrow) {
  StartRun();
  GameObject& arrow = world.CreateObject("GuideArrow");
  arrow.SetActive(false);
  gm()->guideArrow = &arrow;
  gm()->ShowArrow({10, 0, 10});
  EXPECT_TRUE(arrow.activeSelf());
  EditRun(*gm()).gameOver = true;
  // The run is over, so the find may take the arrow away but must leave the time mode alone.
  gm()->FoundTrophyMesh(0, nullptr);
  EXPECT_FALSE(arrow.activeSelf());
  EXPECT_EQ(gm()->run().timeMode, TimeMode::normal);

  EditRun(*gm()).gameOver = false;
  // The first find hid the arrow, so it has to be shown again for the second check to mean
  // anything.
  gm()->ShowArrow({10, 0, 10});
  gm()->FoundTrophyMesh(0, nullptr);
  EXPECT_FALSE(arrow.activeSelf());
  EXPECT_EQ(gm()->run().timeMode, TimeMode::stopped) << "during a run a find stops the time";
}

// --- combos -------------------------------------------------------------------------------------

struct WreckPair {
  const char* name;
  Vec3 first, second;
  double gap;  // seconds of game time between them
  // The value of carCrashes when the second wreck is reported; the first is reported with one
  // less.
  int wrecksCounted;
  int comboAfter;
};

void PrintTo(const WreckPair& c, std::ostream* os) { *os << c.name; }

class WreckPairs : public GameClockTest, public ::testing::WithParamInterface<WreckPair> {};

// Reports two wrecks the way the game would, with the crash count raised before each report, and
// reads whether the second joined the first.
TEST_P(WreckPairs, CombineOnlyCloseInTimeAndPlace) {
  const WreckPair& c = GetParam();
  StartRun();
  EditRun(*gm()).carCrashes = c.wrecksCounted - 1;
  gm()->CarCrash(c.first);
  EXPECT_EQ(gm()->run().comboCount, 1);
  RunFor(c.gap, 0.05);
  EditRun(*gm()).carCrashes = c.wrecksCounted;
  gm()->CarCrash(c.second);
  EXPECT_EQ(gm()->run().comboCount, c.comboAfter);
  EXPECT_EQ(gm()->canvasLandscape->comboText->text, "") << "a combo of 2 is silent";
}

// Distance is measured on the ground plane: (10, 10) to (14, 13) is 4 and 3 apart, so 5 units,
// which is under the limit, while exactly 6 is already too far. A gap of 0.5 s combines and 1.0 s
// does not. A stored position of (0, 0) stands for no earlier wreck, so one at the origin cannot
// start a combo.
INSTANTIATE_TEST_SUITE_P(
    Wrecks, WreckPairs,
    ::testing::Values(WreckPair{"closeInBoth", {10, 0, 10}, {14, 0, 13}, 0.5, 2, 2},
                      WreckPair{"justUnderSixUnits", {10, 0, 10}, {15.99f, 0, 10}, 0.2, 2, 2},
                      WreckPair{"sixUnitsApart", {10, 0, 10}, {16, 0, 10}, 0.2, 2, 1},
                      WreckPair{"tooLate", {10, 0, 10}, {11, 0, 10}, 1.0, 2, 1},
                      WreckPair{"firstWreckOfTheRun", {10, 0, 10}, {11, 0, 10}, 0.2, 1, 1},
                      WreckPair{"firstAtTheOriginCountsAsNone", {0, 0, 0}, {1, 0, 0}, 0.2, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameClockTest, TheThirdWreckShowsTheComboTextAndTheWindowCloses) {
  StartRun();
  // Each wreck is about 2.2 units from the one before it, well within the six-unit limit, so time
  // and place both allow the chain to grow.
  const Vec3 wrecks[] = {{20, 0, 20}, {22, 0, 21}, {21, 0, 23}, {23, 0, 24}};
  const int counts[] = {1, 2, 3, 4};
  const char* texts[] = {"", "", "3X COMBO!", "4X COMBO!"};
  for (int i = 0; i < 4; ++i) {
    EditRun(*gm()).carCrashes = i + 1;
    gm()->CarCrash(wrecks[i]);
    EXPECT_EQ(gm()->run().comboCount, counts[i]);
    EXPECT_EQ(gm()->canvasLandscape->comboText->text, texts[i]);
    EXPECT_EQ(gm()->canvasPortrait->comboText->text, texts[i]);
    RunFor(0.3, 0.05);
  }
  // Together with the last 0.3 s in the loop this is 1.3 s without a wreck. The count falls back
  // to 1, not 0, and the stored position to the zero that means none.
  RunFor(1.0, 0.05);
  EXPECT_EQ(gm()->run().comboCount, 1) << "the window closed";
  EXPECT_EQ(gm()->run().previousDeathPos2D, Vec2(0.f));
  EXPECT_EQ(gm()->canvasLandscape->comboText->text, "") << "the text went after 0.6 s";
}

TEST_F(GameClockTest, WrecksAfterTheRunStillMoveTheWindowButNeverCount) {
  StartRun();
  EditRun(*gm()).carCrashes = 5;
  gm()->CarCrash({5, 0, 5});
  EditRun(*gm()).gameOver = true;
  gm()->CarCrash({6, 0, 5});
  // One unit away and with no time in between, this wreck would have made the count 2 during a
  // run.
  EXPECT_EQ(gm()->run().comboCount, 1);
  // The flat position takes x and z of the wreck, so (6, 0, 5) is kept as (6, 5).
  EXPECT_EQ(gm()->run().previousDeathPos2D, Vec2(6, 5));
}

// --- rounds --------------------------------------------------------------------------------------

TEST_F(GameClockTest, RoundsEndWithABreakAndANewRoundTitle) {
  Boot();
  LoadGame();
  Frame();
  // Rounds have to be switched on before CarSelectionDone(), which starts the first one.
  gm()->SetTimerReset(true);
  // Equal limits leave no range to choose from, so a round lasts 2 s and the table below can name
  // exact moments.
  gm()->goalStepMinMax = {2.f, 2.f};
  gm()->CarSelectionDone();
  EXPECT_EQ(gm()->run().level, 0);
  EXPECT_EQ(gm()->canvasLandscape->roundTitleText(), "ROUND 1");
  EXPECT_EQ(gm()->canvasPortrait->roundTitleText(), "ROUND 1");
  CollectMeter& meter = *gm()->canvasLandscape->collectMeter;

  struct Row {
    double at;  // seconds of play since the start
    int level;
    bool pause;
    bool meterShown;
    const char* banner;
    const char* title;
  };
  // Round 1 ends at 2 s, a break of about one second hides the meter, and round 2 plays from about
  // 3 to 5 s. The level, banner and title already change when the break begins, not when play
  // resumes. The banner goes before its round is over, while the title stays.
  const Row rows[] = {
      {0.2, 0, false, true, "ROUND 1", "ROUND 1"}, {1.0, 0, false, true, "ROUND 1", "ROUND 1"},
      {1.9, 0, false, true, "", "ROUND 1"},        {2.1, 1, true, false, "ROUND 2", "ROUND 2"},
      {2.9, 1, true, false, "ROUND 2", "ROUND 2"}, {3.2, 1, false, true, "ROUND 2", "ROUND 2"},
      {4.0, 1, false, true, "", "ROUND 2"},        {5.2, 2, true, false, "ROUND 3", "ROUND 3"},
  };
  // Counts play time across the rows, so each row steps on from the one before it.
  double t = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at);
    while (t < r.at - 1e-9) {
      Frame({}, 0.05);
      t += 0.05;
    }
    EXPECT_EQ(gm()->run().level, r.level);
    EXPECT_EQ(gm()->run().timerResetPause, r.pause);
    EXPECT_EQ(meter.isShown(), r.meterShown);
    EXPECT_EQ(Banner(), r.banner);
    EXPECT_EQ(gm()->canvasLandscape->roundTitleText(), r.title);
    EXPECT_FALSE(gm()->autoChangeBusy);
    if (r.meterShown) {
      // The meter shows the share of the round that is left: with 1 s to go in a 2 s round it
      // stands at 0.5.
      EXPECT_NEAR(meter.fill(),
                  (gm()->run().nextGoal - gm()->run().myTime) / gm()->run().currentGoalStep, 1e-4);
    }
  }
}

TEST_F(GameClockTest, MilestonesStayQuietInRoundsMode) {
  Boot();
  LoadGame();
  Frame();
  gm()->SetTimerReset(true);
  gm()->CarSelectionDone();
  while (gm()->run().myTime < 31.f) Frame({}, 0.25);
  // The clock is past 31 s, so the 30 s flag would be set in a run without rounds.
  EXPECT_FALSE(gm()->run().notifiers[0]);
  EXPECT_GE(gm()->run().level, 1);
}

// --- distance ------------------------------------------------------------------------------------

TEST_F(GameClockTest, OnlyANewGreatestDistanceRaisesTheTopDistance) {
  StartRun();
  GameObject& car = world.CreateObject("Car");
  gm()->player = &car;
  // Height does not count: (0, 9, 2) is 2 units away. The top value is rounded to two places while
  // the current distance is not, so 6.006 is kept as 6.01 and 7.123 as 7.12. Coming nearer, or
  // equalling the top, leaves it as it was.
  const struct {
    Vec3 at;
    float dist, top;
  } path[] = {
      {{3, 0, 4}, 5.f, 5.f},
      {{0, 0, 5}, 5.f, 5.f},
      {{-4, 0, -3}, 5.f, 5.f},
      {{0, 9, 2}, 2.f, 5.f},
      {{6.006f, 0, 0}, 6.006f, 6.01f},
      {{0, 0, 6.004f}, 6.004f, 6.01f},
      {{-7.123f, 50, 0}, 7.123f, 7.12f},
  };
  for (const auto& p : path) {
    car.transform.SetPosition(p.at);
    Frame();
    EXPECT_NEAR(gm()->run().playerDist, p.dist, 1e-4) << p.at.x << "," << p.at.z;
    EXPECT_FLOAT_EQ(gm()->run().playerTopDist, p.top) << p.at.x << "," << p.at.z;
  }
}

// --- special locations
// ----------------------------------------------------------------------------

TEST_F(GameClockTest, TheNearestSpecialLocationIsAnnouncedAndItsNoticeFades) {
  StartRun();
  GameObject& car = world.CreateObject("Car");
  gm()->player = &car;
  GameObject& mine = world.CreateObject("Mine");
  mine.transform.SetPosition({50, 0, 0});
  GameObject& lake = world.CreateObject("Lake");
  lake.transform.SetPosition({-300, 0, 0});
  // A reference, so the later checks read the text and colour as they are at that moment.
  Text& notice = *gm()->canvasLandscape->specialNameTitle;

  gm()->AddSpecialToList(mine, "Old Mine");
  gm()->AddSpecialToList(mine, "Old Mine");
  EXPECT_EQ(gm()->spessut.size(), 1u) << "a listed tile is not added twice";
  Frame();
  EXPECT_EQ(notice.text, "NEARBY LOCATION:\nOLD MINE");
  EXPECT_EQ(gm()->canvasPortrait->specialNameTitle->text, notice.text);
  RunFor(0.5);
  // The notice gains one unit of alpha per second, so half a second gives 0.5. The tolerance
  // covers the extra frame that ran before the wait.
  EXPECT_NEAR(gm()->nearbyAlpha, 0.5f, 0.03f) << "rises by the frame's time within 70 units";
  EXPECT_NEAR(notice.color.a, gm()->nearbyAlpha, 1e-6);

  // With two tiles the nearest is looked for only every half second.
  gm()->AddSpecialToList(lake, "Lake");
  // Now 340 units from the mine and 10 from the lake, so the choice must change at the next
  // evaluation.
  car.transform.SetPosition({-290, 0, 0});
  // 20 frames are a third of a second, short of the half-second interval; the 15 further down
  // bring it to 0.58 s, past it.
  Frames(20);
  EXPECT_EQ(gm()->closestSpecial.get(), &mine) << "not yet re-evaluated";
  EXPECT_LT(gm()->nearbyAlpha, 0.5f) << "far from the announced tile the notice fades";
  Frames(15);
  EXPECT_EQ(gm()->closestSpecial.get(), &lake);
  EXPECT_EQ(notice.text, "NEARBY LOCATION:\nLAKE");

  gm()->RemoveSpecialFromList(lake);
  // Removing a tile that is no longer listed has to be harmless.
  gm()->RemoveSpecialFromList(lake);
  gm()->RemoveSpecialFromList(mine);
  // With the list empty the search is off, yet the notice still has to fade to exactly 0.
  EXPECT_FALSE(gm()->seekClosestSpecial);
  RunFor(1.0);
  EXPECT_EQ(gm()->nearbyAlpha, 0.f);
}

TEST_F(GameClockTest, SpecialFindsAreRecordedOnce) {
  StartRun();
  gm()->SpecialEncounter("MINE");
  // The repeated name must not add a second entry, while the visit stays on record.
  gm()->SpecialEncounter("MINE");
  EXPECT_EQ(gm()->run().specialsFound.size(), 1u);
  EXPECT_TRUE(gm()->playerHasVisited("MINE"));
  EXPECT_FALSE(gm()->playerHasVisited("LAKE"));
  EXPECT_TRUE(gm()->run().specialEncounterFound);
}

// --- the trophy arrow and the vignette -----------------------------------------------------------

TEST_F(GameClockTest, TheArrowPointsFromTheCarToItsTarget) {
  Boot();
  LoadGame();
  GameObject& arrow = world.CreateObject("GuideArrow");
  arrow.SetActive(false);
  gm()->guideArrow = &arrow;
  gm()->ShowArrow({10, 0, 0});
  EXPECT_FALSE(arrow.activeSelf()) << "no run yet";
  gm()->CarSelectionDone();
  // The zero vector is the marker for no target, the same value HideArrow() puts back at the end.
  gm()->ShowArrow(Vec3(0.f));
  EXPECT_FALSE(arrow.activeSelf()) << "the origin is no target";
  GameObject& car = world.CreateObject("Car");
  car.transform.SetPosition({0, 0, 5});
  gm()->player = &car;
  // The target differs from the car's place in x alone, so the arrow has to face (1, 0, 0).
  gm()->ShowArrow({10, 0, 5});
  // ShowArrow() sets the target; the frame is what brings the arrow to the car and turns it.
  Frame();
  ASSERT_TRUE(arrow.activeSelf());
  EXPECT_EQ(arrow.transform.position(), Vec3(0, 0, 5));
  const Vec3 forward = arrow.transform.rotation() * kVecForward;
  EXPECT_NEAR(forward.x, 1.f, 1e-5);
  EXPECT_NEAR(forward.z, 0.f, 1e-5);
  gm()->HideArrow();
  EXPECT_FALSE(arrow.activeSelf());
  EXPECT_EQ(gm()->arrowTargetSpot, Vec3(0.f));
}

TEST_F(GameClockTest, TheVignetteTakesTheColourItIsGiven) {
  StartRun();
  EXPECT_FALSE(vignetteProfile().vignette.enabled) << "off from the first frame";
  gm()->SetVignette(true, GameManager::kWarningVignette);
  EXPECT_TRUE(vignetteProfile().vignette.enabled);
  EXPECT_EQ(vignetteProfile().vignette.color, Color(1, 0, 0, 1));
  // Replaces the red while the vignette is still on, so the latest caller decides the colour.
  gm()->WarpDriveFX(true);
  EXPECT_EQ(vignetteProfile().vignette.color, Color(0, 1, 1, 1));
  // Returning to regular time switches the vignette off whichever effect had turned it on last.
  gm()->RegulateTime();
  EXPECT_FALSE(vignetteProfile().vignette.enabled);
}

}  // namespace
}  // namespace pursuit
