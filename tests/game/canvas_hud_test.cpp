// The head-up display on the game scene's two canvases: the top-left texts for
// given run states, which canvas updates, the banners and their flicker, the
// game-over texts and the medal stars.
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_scene_fixture.h"
#include "support/run_state_access.h"

namespace pursuit {
namespace {

// Puts a started run into known states through EditRun() and Prefs, lets the canvases redraw by
// Frame() or a direct Update(), and compares texts, colours and visibility. The fixture's
// constructor asks for the content canvases and adds a landscape Screen before a test boots the
// scene; TurnTo() then decides which canvas is the shown one. A plain Frame() stands for 1/60 s,
// so the frame counts below are durations. Colours are compared with ==, hence the many digits
// here: green is 235/255 and blue 4/255.
constexpr Color kYellow{1.f, 0.92156863f, 0.015686275f, 1.f};

class CanvasHudTest : public testing::GameSceneFixture {
 protected:
  CanvasHudTest() {
    contentCanvases = true;
    screen = &world.AddSystem<Screen>(1280, 720);
  }
  CanvasMenu& landscape() { return *gm()->canvasLandscape; }
  CanvasMenu& portrait() { return *gm()->canvasPortrait; }
  CanvasMenu& canvas(bool p) { return p ? portrait() : landscape(); }
  // Swapping the sizes is what changes the orientation; the frame afterwards lets the scene react
  // before a test looks at either canvas.
  void TurnTo(bool portraitScreen) {
    screen->SetSize(portraitScreen ? 720 : 1280, portraitScreen ? 1280 : 720);
    Frame();
  }
  Screen* screen = nullptr;
};

// --- top-left texts ------------------------------------------------------------------------

struct RunState {
  const char* name;
  // Rows are filled by position, so the order of these fields must match the rows below. The
  // fields from here to enemyClose are written into the run; those after it are the expected
  // display.
  float myTime, topDist;
  int crashes;
  float bestTime, bestDist;
  int bestCrashes;
  bool enemyClose;
  const char* clock;
  const char* dist;
  const char* cars;
  Color clockColor, distColor, carsColor;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const RunState& s, std::ostream* os) { *os << s.name; }

class TopLeftTexts : public CanvasHudTest, public ::testing::WithParamInterface<RunState> {};

// Each row runs once per orientation in a freshly loaded scene. Both canvases get an Update() on
// the same state, and the one that is not shown must still hold its earlier clock text.
TEST_P(TopLeftTexts, FollowTheRunOnTheShownCanvasOnly) {
  const RunState& s = GetParam();
  Boot();
  for (bool p : {false, true}) {
    SCOPED_TRACE(p ? "portrait" : "landscape");
    // The manager outlives scene loads; a fresh scene needs the old one gone.
    if (gm()) {
      world.Destroy(&gm()->gameObject());
      Frame();
    }
    LoadGame();
    Frame();
    gm()->CarSelectionDone();
    TurnTo(p);
    // Freeze the clock so the state below is what the canvas sees.
    gm()->StopTheTime();
    // A time mode takes hold from the next frame, so one frame has to pass before the state is
    // written; otherwise the clock could still move myTime.
    Frame();
    EditRun(*gm()).previousRecord = s.bestTime;
    EditRun(*gm()).previousDistRecord = s.bestDist;
    EditRun(*gm()).previousCrashRecord = s.bestCrashes;
    EditRun(*gm()).enemyIsClose = s.enemyClose;
    EditRun(*gm()).carCrashes = s.crashes;
    EditRun(*gm()).playerTopDist = s.topDist;
    EditRun(*gm()).myTime = s.myTime;
    // A copy, not a reference: it has to survive the Update() calls to serve as the baseline.
    const std::string otherBefore = canvas(!p).tmproTimeCode->text;
    // Calling Update() directly, without Frame(), gives the manager no chance to recompute the run
    // between writing the state and drawing it. The hidden canvas is updated as well, so its
    // unchanged text shows that it ignored the call.
    canvas(p).Update();
    canvas(!p).Update();
    CanvasMenu& c = canvas(p);
    EXPECT_EQ(c.tmproTimeCode->text, s.clock);
    EXPECT_EQ(c.tmproDistance->text, s.dist);
    EXPECT_EQ(c.tmproCarCrashCount->text, s.cars);
    EXPECT_EQ(c.tmproTimeCode->color, s.clockColor);
    EXPECT_EQ(c.tmproDistance->color, s.distColor);
    EXPECT_EQ(c.tmproCarCrashCount->color, s.carsColor);
    EXPECT_EQ(canvas(!p).tmproTimeCode->text, otherBefore)
        << "the hidden canvas keeps its last state";
  }
}

// The clock rounds to hundredths: 83.456 s is 1 min 23.456 s, shown as 01:23.46. Minutes stop at
// 59 while seconds run on, so 3723.4 s, or 62 min 3.4 s, reads 59:03.40. Distances drop trailing
// zeros. Yellow needs a value strictly above the record, so 50 against 50 stays white, and so does
// a clock of 9 s against a record of 10.
INSTANTIATE_TEST_SUITE_P(
    States, TopLeftTexts,
    ::testing::Values(RunState{"start", 0.f, 0.f, 0, 10.f, 0.f, 0, false, "00:00.00", "DIST: 0",
                               "CARS: 0", kWhite, kWhite, kWhite},
                      RunState{"belowRecords", 83.456f, 12.5f, 3, 100.f, 50.f, 5, false, "01:23.46",
                               "DIST: 12.5", "CARS: 3", kWhite, kWhite, kWhite},
                      RunState{"pastRecords", 125.f, 321.07f, 9, 100.f, 50.f, 5, false, "02:05.00",
                               "DIST: 321.07", "CARS: 9", kYellow, kYellow, kYellow},
                      RunState{"equalIsNoRecord", 100.f, 50.f, 5, 100.f, 50.f, 5, false, "01:40.00",
                               "DIST: 50", "CARS: 5", kWhite, kWhite, kWhite},
                      RunState{"firstRunBeforeTenSeconds", 9.f, 0.f, 0, 10.f, 0.f, 0, false,
                               "00:09.00", "DIST: 0", "CARS: 0", kWhite, kWhite, kWhite},
                      RunState{"clockCapsAtAnHour", 3723.4f, 1500.f, 0, 10.f, 0.f, 0, false,
                               "59:03.40", "DIST: 1500", "CARS: 0", kYellow, kYellow, kWhite}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasHudTest, APursuerCloseByTurnsOnlyTheClockRed) {
  StartRun();
  gm()->StopTheTime();
  Frame();
  EditRun(*gm()).previousRecord = 100.f;
  EditRun(*gm()).playerTopDist = 80.f;  // past the distance record of 0: yellow
  // Half the time record, so the clock has no reason of its own to turn yellow.
  EditRun(*gm()).myTime = 50.f;
  landscape().Update();
  EXPECT_EQ(landscape().tmproDistance->color, kYellow);
  EditRun(*gm()).enemyIsClose = true;
  // Zero is not past the record of 0, so a recomputed colour would be white. Yellow after the next
  // update therefore means the distance colour is not touched while a pursuer is close.
  EditRun(*gm()).playerTopDist = 0.f;
  landscape().Update();
  EXPECT_EQ(landscape().tmproTimeCode->color, Color(1, 0, 0, 1));
  EXPECT_EQ(landscape().tmproDistance->color, kYellow) << "left as it was";
}

// --- banners ------------------------------------------------------------------------------------

TEST_F(CanvasHudTest, BannersClearAfterTheirGameTimeAndHoldWhilePaused) {
  StartRun();
  gm()->NameTimer("GIANT MODE", 1.f);
  EXPECT_EQ(landscape().itemNameTitle->text, "GIANT MODE");
  EXPECT_EQ(portrait().itemNameTitle->text, "GIANT MODE");
  gm()->PauseToggle();
  // Two seconds of frames, twice the banner's one second, so a timer running on real time would
  // have cleared it.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(landscape().itemNameTitle->text, "GIANT MODE") << "game time stands still";
  gm()->PauseToggle();
  // No frame ran between NameTimer() and the pause, so the full second is still to come; 62 frames
  // are about 1.03 s.
  for (int i = 0; i < 62; ++i) Frame();
  EXPECT_EQ(landscape().itemNameTitle->text, "");
}

TEST_F(CanvasHudTest, TheRoundBannerFlickersThroughThreeColoursInGameTime) {
  StartRun();
  gm()->TimeStepTimer("ROUND 2", 1.4f);
  std::vector<Color> seen;
  for (int i = 0; i < 40; ++i) {
    // Steps of 0.01 s are much shorter than one colour's 0.065 s, so no colour can slip by between
    // two samples. The 40 steps also end well inside the banner's 1.4 s.
    Frame({}, 0.01);
    const Color c = landscape().timeStepTitle->color;
    // Stores a colour when it differs from the last one stored, which turns 40 samples into the
    // sequence of changes.
    if (seen.empty() || !(seen.back() == c)) seen.push_back(c);
  }
  // Five entries are the least that show the cycle starting over: indexes 3 and 4 must repeat cyan
  // and magenta.
  ASSERT_GE(seen.size(), 5u);
  const Color cycle[] = {{0, 1, 1, 1}, {1, 0, 1, 1}, kYellow};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[i % 3]) << i;
  // About one change per 0.065 s: 0.4 s gives 6 or 7 colours.
  EXPECT_LE(seen.size(), 7u);
  gm()->StopTheTime();
  // Lets the stop take hold first, so that the colour kept for comparison is one drawn under
  // stopped time.
  Frame();
  const Color frozen = landscape().timeStepTitle->color;
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(landscape().timeStepTitle->color, frozen) << "stopped time freezes the flicker";
}

TEST_F(CanvasHudTest, TheComboTextSitsAtTheWreckOnScreen) {
  StartRun();
  Camera& cam = *gm()->mainCam;
  cam.gameObject().transform.SetPosition({0, 60, 0});
  cam.gameObject().transform.SetEulerAngles({90, 0, 0});
  cam.orthographic = true;
  landscape().SetComboPos({640, 360, 0});
  // One reference serves both checks, since SetComboPos() is expected to move this same rectangle.
  const RectTransform& rect = *landscape().comboTransform;
  EXPECT_EQ(rect.anchoredPosition, Vec2(640, 360));
  // On a window 720 high, y = 700 becomes 720 - 700 = 20. The centre point before it could not
  // reveal a missing flip, as 360 maps to itself.
  landscape().SetComboPos({100, 700, 0});
  EXPECT_EQ(rect.anchoredPosition, Vec2(100, 20)) << "window y runs down, canvas y up";
  landscape().ComboTextTimer("3X COMBO!", 0.6f);
  landscape().SetWreckingBallHitting(true);
  Frame();
  EXPECT_EQ(landscape().comboText->color, kWhite) << "wrecking-ball hits are drawn white";
  // With the frame above this makes 41 frames, about 0.68 s, just past the text's 0.6 s. The
  // wrecking-ball flag has to be down by then too, or a later combo would inherit the white.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(landscape().comboText->text, "");
  EXPECT_FALSE(landscape().wreckingBallHitting);
}

TEST_F(CanvasHudTest, ThePowerupBarIsDrawnOnlyWhileItHasWidth) {
  StartRun();
  Image& bar = *landscape().itemBarRenderer;
  EXPECT_FALSE(bar.enabled()) << "off at the start of a run";
  // The width alone switches the renderer: a scale above zero turns it on and zero turns it off,
  // with no separate call to show or hide the bar.
  landscape().SetItemBarScale(0.5f, 1.f, 1.f);
  EXPECT_TRUE(bar.enabled());
  EXPECT_FLOAT_EQ(bar.gameObject().transform.localScale().x, 0.5f);
  landscape().SetItemBarScale(0.f, 1.f, 1.f);
  EXPECT_FALSE(bar.enabled());
}

// --- game over -----------------------------------------------------------------------------------

struct EndState {
  const char* name;
  // level counts from 0 while the text and highestRound count from 1, so level 3 is reported as
  // round 4.
  int stage, level, highestRound;
  float topDist, bestDist;
  int crashes, bestCrashes;
  const char* text;
  // The stored record expected after the call, which shows whether GameOverTexts() wrote a new
  // one.
  int highestRoundAfter;
};

void PrintTo(const EndState& s, std::ostream* os) { *os << s.name; }

class GameOverTexts : public CanvasHudTest, public ::testing::WithParamInterface<EndState> {};

TEST_P(GameOverTexts, ShowTheRunAgainstTheRecords) {
  const EndState& s = GetParam();
  StartRun();
  // The stage index picks the kind of text: the rows with stage 7 expect the round report, those
  // with 0, 1 and 2 the distance and crash lines.
  general().setCurrentStageIndex(s.stage);
  // The records are seeded after StartRun() and right before the call, so the texts are measured
  // against these values and not against anything the start of the run stored.
  Prefs::SetInt("HighestRound", s.highestRound);
  Prefs::SetFloat("BestDist", s.bestDist);
  Prefs::SetInt("BestCrashCount", s.bestCrashes);
  EditRun(*gm()).playerTopDist = s.topDist;
  EditRun(*gm()).carCrashes = s.crashes;
  EditRun(*gm()).myTime = 83.456f;
  gm()->GameOverTexts(s.level);
  for (bool p : {false, true}) {
    EXPECT_EQ(canvas(p).bustedDist->text, s.text);
    EXPECT_EQ(canvas(p).bustedTime->text, "01:23.46");
  }
  EXPECT_EQ(Prefs::GetInt("HighestRound"), s.highestRoundAfter);
}

// A round record must be beaten: level 2 is round 3, which only equals the stored 3, so it is no
// new record. Distance and crashes are highlighted as soon as they equal the record, unlike the
// in-run texts, which stay white on a tie. The word is plural from two crashes up, so both 0 and 1
// read CAR CRASH.
INSTANTIATE_TEST_SUITE_P(
    Ends, GameOverTexts,
    ::testing::Values(EndState{"newRoundRecord", 7, 3, 2, 0, 0, 0, 0,
                               "CAR CRASHED IN ROUND: 4\n<color=#FFFF00FF>NEW RECORD!</color>", 4},
                      EndState{"roundEqualToRecord", 7, 2, 3, 0, 0, 0, 0,
                               "CAR CRASHED IN ROUND: 3\nRECORD: 3", 3},
                      EndState{"distanceRecordEqualled", 0, 0, 0, 123.45f, 123.45f, 1, 4,
                               "<color=#FFEE00FF>TOP DISTANCE 123.45 / RECORD 123.45</color>\n"
                               "<color=#FFFFFFFF>1 CAR CRASH / RECORD 4</color>",
                               0},
                      EndState{"belowBoth", 2, 0, 0, 10.5f, 200.f, 0, 3,
                               "<color=#FFFFFFFF>TOP DISTANCE 10.5 / RECORD 200</color>\n"
                               "<color=#FFFFFFFF>0 CAR CRASH / RECORD 3</color>",
                               0},
                      EndState{"crashRecordPlural", 1, 0, 0, 5.f, 200.f, 6, 6,
                               "<color=#FFFFFFFF>TOP DISTANCE 5 / RECORD 200</color>\n"
                               "<color=#FFEE00FF>6 CAR CRASHES / RECORD 6</color>",
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasHudTest, MedalStarsLightUpByTheStageLimits) {
  StartRun();
  CanvasMenu& c = landscape();
  ASSERT_EQ(c.stars.size(), 5u);
  // A negative score hides the stars, while 0 shows them unlit. A limit counts once it is reached:
  // 29.99 lights none and 30 lights one, 69.99 lights two and 70 three.
  const struct {
    float score;
    int lit;
    bool shown;
  } cases[] = {{-1.f, 0, false},  {0.f, 0, true},  {29.99f, 0, true}, {30.f, 1, true},
               {69.99f, 2, true}, {70.f, 3, true}, {90.f, 4, true},   {500.f, 5, true}};
  for (const auto& k : cases) {
    c.ColorStars(k.score);
    int lit = 0;
    for (const auto& s : c.stars) {
      EXPECT_EQ(s->enabled(), k.shown) << k.score;
      if (s->color == c.activeCol) ++lit;
    }
    EXPECT_EQ(lit, k.lit) << k.score;
    // The count alone would accept any star; this check ties the lighting to the front of the row.
    EXPECT_EQ(c.stars[0]->color, k.lit > 0 ? c.activeCol : c.inactiveCol) << "lit from the first";
  }
}

TEST_F(CanvasHudTest, TheRestartScreenShowsAfterTheRunWithAHiddenRank) {
  StartRun();
  // Thirty steps of 0.1 s give the 3 s of play that the star check at the end relies on.
  for (int i = 0; i < 30; ++i) Frame({}, 0.1);
  ASSERT_TRUE(landscape().isShown(MenuType::guide)) << "the in-run layout has the hint";
  // GameOver() clears the in-run texts and the pause button at once, before the gameOver flag
  // below is set; the restart panel is a later, separate step.
  gm()->ForBothCanvases([](CanvasMenu& c) { c.GameOver(); });
  gm()->GameOverTexts(0);
  EXPECT_FALSE(landscape().tmproTimeCode->gameObject().activeSelf()) << "top-left texts hidden";
  EXPECT_FALSE(landscape().pauseButton->activeSelf());
  EditRun(*gm()).gameOver = true;
  // A deadline in real time, half a second ahead. The single frame that follows falls short of it,
  // and the 40 frames further down, about 0.67 s, pass it.
  EditRun(*gm()).gameOverDone = world.time().realTime() + 0.5;
  Prefs::SetString("recent_rank", "#12");
  Frame();
  EXPECT_FALSE(landscape().bg->gameObject().activeSelf()) << "not before the game-over delay";
  EXPECT_EQ(landscape().rank->text, "#12") << "the rank follows the stored text";
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_TRUE(landscape().bg->gameObject().activeSelf());
  EXPECT_TRUE(landscape().bustedTime->gameObject().activeInHierarchy());
  EXPECT_FALSE(landscape().isShown(MenuType::guide)) << "the steering hint gives way";
  EXPECT_FALSE(landscape().rank->gameObject().activeSelf()) << "never shown";
  // 3 s of play: below the first medal limit, no star lit, all shown.
  for (const auto& s : landscape().stars) {
    EXPECT_TRUE(s->enabled());
    EXPECT_EQ(s->color, landscape().inactiveCol);
  }
}

}  // namespace
}  // namespace pursuit
