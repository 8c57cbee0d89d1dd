// The small display components of the canvases: the round meter, the medal
// icon, the star sweep, the button bump, the banner rise and the trophy popup.
#include "components/ui_anim_move.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "game/artefact_popup.h"
#include "game/collect_meter.h"
#include "game/game_medal.h"
#include "game/menu_bump.h"
#include "game/stars_anim.h"
#include "game_scene_fixture.h"
#include "support/run_state_access.h"

namespace pursuit {
namespace {

// Each test builds a small object tree by hand, triggers one component and steps frames until a
// known moment, then reads back scale, fill, colour or text. Ui makes every object with a
// RectTransform, Meter wires a whole round meter, and RunFor turns seconds into frames. Where a
// component has references to fill in, its root is kept inactive until they are set, so that
// activation finds them in place. TrophyPopupTest reuses these helpers on top of a started run,
// because the popup stops and resumes the game's time.
class HudComponentsTest : public testing::GameSceneFixture {
 protected:
  GameObject& Ui(const char* name, GameObject* parent = nullptr) {
    GameObject& go = world.CreateObject(name, parent);
    go.AddComponent<RectTransform>();
    return go;
  }
  CollectMeter& Meter(bool alternative = false) {
    GameObject& root = Ui("Meter");
    root.SetActive(false);
    auto& m = root.AddComponent<CollectMeter>();
    m.alternative = alternative;
    m.bg = &Ui("Bg", &root).AddComponent<Image>();
    m.fg = &Ui("Fg", &root).AddComponent<Image>();
    m.text = &Ui("Text", &root).AddComponent<Text>();
    root.SetActive(true);
    return m;
  }
  // Runs whole frames and rounds up: 0.19 s at 60 frames a second is 12 frames, so 0.2 s really
  // pass. The 1e-9 keeps the rounding of the summed dt from adding a frame when the time is an
  // exact multiple, such as 15 frames for 0.25 s.
  void RunFor(double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame({}, dt);
  }
};

TEST_F(HudComponentsTest, TheRoundMeterStartsHiddenAndFollowsManualFills) {
  CollectMeter& m = Meter();
  EXPECT_FALSE(m.isShown());
  EXPECT_FALSE(m.fg->enabled());
  EXPECT_EQ(m.fill(), 0.f);
  m.ManualUpdate(true, 0.4f);
  EXPECT_TRUE(m.isShown());
  EXPECT_TRUE(m.bg->enabled() && m.fg->enabled() && m.text->enabled());
  EXPECT_FLOAT_EQ(m.fill(), 0.4f);
  m.ManualUpdate(false, 0.f);
  EXPECT_FALSE(m.bg->enabled());
}

TEST_F(HudComponentsTest, TheAlternativeMeterGrowsByWidthWithinItsBounds) {
  CollectMeter& m = Meter(true);
  // The height must come through unchanged from animSize.y; only x follows the fill.
  m.animSize = {1.f, 2.f, 1.f};
  // Fills outside 0 to 1 are held at the ends: -3 must give a width of almost nothing and 4 about
  // the full width, with a narrow band allowed around each end.
  const struct {
    float x, lo, hi;
  } cases[] = {{0.5f, 0.49f, 0.51f}, {-3.f, 0.f, 0.0196f}, {4.f, 0.99f, 1.0096f}};
  for (const auto& c : cases) {
    m.ManualUpdate(true, c.x);
    const Vec3 s = m.fg->gameObject().transform.localScale();
    EXPECT_GE(s.x, c.lo) << c.x;
    EXPECT_LE(s.x, c.hi) << c.x;
    EXPECT_EQ(s.y, 2.f);
  }
}

TEST_F(HudComponentsTest, TheAnimatedFillReachesItsTargetAndTheMeterHidesAfter) {
  struct Case {
    float from, to;
    double hiddenAfter;  // seconds from the call
  };
  // A partial fill is gone 0.4 s after the call, a full one after 0.8 s. The checks straddle that
  // moment by 0.05 s: for 0.4, the meter is still shown at 0.1 + 0.25 = 0.35 s and hidden at 0.45
  // s.
  for (const Case& c : {Case{0.2f, 0.8f, 0.4}, Case{0.2f, 1.f, 0.8}}) {
    SCOPED_TRACE(c.to);
    CollectMeter& m = Meter();
    m.UpdateMeter(c.from, c.to);
    EXPECT_TRUE(m.isShown());
    // A target of exactly 1 shows full at once, with no sweep from the starting value, so only the
    // partial case is checked for a value in between.
    EXPECT_FLOAT_EQ(m.fill(), c.to == 1.f ? 1.f : c.from);
    RunFor(0.1);
    if (c.to < 1.f) {
      EXPECT_GT(m.fill(), c.from);
      EXPECT_LT(m.fill(), c.to);
    }
    RunFor(c.hiddenAfter - 0.15);
    EXPECT_TRUE(m.isShown());
    EXPECT_FLOAT_EQ(m.fill(), c.to);
    RunFor(0.1);
    EXPECT_FALSE(m.isShown());
  }
}

TEST_F(HudComponentsTest, TheMedalIconShowsTheCarMedalOfTheRunAndBounces) {
  Boot();
  LoadGame();
  // A medal's lower limit belongs to it: 119.9 still gives medal 2, while 120 gives 3.
  const struct {
    float time;
    int medal;
  } cases[] = {{10.f, 0}, {30.f, 1}, {119.9f, 2}, {120.f, 3}, {300.f, 4}, {480.f, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // The time has to be set before the object is activated, since no frame runs between the
    // activation and the checks.
    EditRun(*gm()).myTime = c.time;
    GameObject& go = Ui("Medal");
    go.SetActive(false);
    Image& image = go.AddComponent<Image>();
    auto& medal = go.AddComponent<GameMedal>();
    // Each sprite carries its own index in uvMin.x, so the chosen one can be read back: medal 3
    // must show 0.3. Slot 0 keeps the indices equal to the medal numbers.
    for (int i = 0; i <= 5; ++i) medal.sprites.push_back({nullptr, {0.1f * i, 0.f}, {1.f, 1.f}});
    go.SetActive(true);
    EXPECT_EQ(medal.shownMedal(), c.medal);
    EXPECT_EQ(image.enabled(), c.medal > 0);
    EXPECT_EQ(medal.isBouncing(), c.medal > 0);
    if (c.medal > 0) {
      EXPECT_FLOAT_EQ(image.sprite.uvMin.x, 0.1f * c.medal);
    }
  }
}

TEST_F(HudComponentsTest, TheMedalBouncesInRealTimeAndComesBackToSize) {
  Boot();
  LoadGame();
  EditRun(*gm()).myTime = 60.f;
  world.time().SetTimeScale(0.f);
  GameObject& go = Ui("Medal");
  go.AddComponent<Image>();
  auto& medal = go.AddComponent<GameMedal>();
  medal.OnEnable();
  RunFor(0.19);
  EXPECT_NEAR(go.transform.localScale().x, 1.22f, 0.02f)
      << "the menus' stopped clock does not hold it";
  // Completes eight spans of 0.19 s plus 0.05 s of slack: 83 frames after the first 12, about 1.58
  // s in all.
  RunFor(8 * 0.19 - 0.19 + 0.05);
  EXPECT_FALSE(medal.isBouncing());
  EXPECT_NEAR(go.transform.localScale().x, 1.f, 1e-4);
}

TEST_F(HudComponentsTest, TheStarsFillOneByOneAndStartOver) {
  GameObject& root = Ui("Stars");
  root.SetActive(false);
  auto& anim = root.AddComponent<StarsAnim>();
  for (int i = 0; i < 3; ++i) anim.stars.emplace_back(&Ui("Star", &root).AddComponent<Image>());
  root.SetActive(true);
  auto lit = [&] {
    int n = 0;
    for (const auto& s : anim.stars) n += s->color.a == 1.f ? 1 : 0;
    return n;
  };
  Frame();
  EXPECT_EQ(lit(), 1) << "the first step comes at once";
  // The step after all three are lit clears the row and lights the first star again, so the count
  // goes from 3 to 1 without passing 0.
  const int expected[] = {2, 3, 1, 2};
  for (int e : expected) {
    RunFor(0.25);
    EXPECT_EQ(lit(), e);
  }
  EXPECT_EQ(anim.stars.back()->color.a, 0.2f);
}

TEST_F(HudComponentsTest, AButtonBumpSwellsTwiceAndRestoresItsScale) {
  world.time().SetTimeScale(0.f);  // the menus
  GameObject& go = Ui("Button");
  go.transform.SetLocalScale(Vec3(2.f));
  auto& bump = go.AddComponent<MenuBump>();
  bump.Animate();
  RunFor(0.15);
  // The swell is relative to the button's own scale: 2 × 1.15 = 2.3.
  EXPECT_NEAR(go.transform.localScale().x, 2.3f, 0.03f);
  bump.Animate();  // again in the middle: starts over from the rest scale
  // Checked before any frame runs. Were the swollen 2.3 taken as the new rest scale, repeated
  // presses would leave the button larger each time.
  EXPECT_EQ(go.transform.localScale(), Vec3(2.f));
  RunFor(0.35);
  EXPECT_FALSE(bump.isBumping());
  EXPECT_EQ(go.transform.localScale(), Vec3(2.f));
}

TEST_F(HudComponentsTest, ABannerRisesFromWhereItWasPlaced) {
  world.time().SetTimeScale(0.f);
  GameObject& go = Ui("Banner");
  go.GetComponent<RectTransform>()->anchoredPosition = {0, 40};
  auto& anim = go.AddComponent<UIAnimMove>();
  EXPECT_EQ(anim.targetPos, Vec2(0, 180));
  anim.Animate();
  RunFor(0.4);
  const float mid = go.GetComponent<RectTransform>()->anchoredPosition.y;
  EXPECT_GT(mid, 40.f);
  EXPECT_LT(mid, 180.f);
  RunFor(0.5);
  EXPECT_NEAR(go.GetComponent<RectTransform>()->anchoredPosition.y, 180.f, 1e-3);
  // A replay snaps back to the placed position at once, although the banner now stands at its
  // target.
  anim.Animate();
  EXPECT_EQ(go.GetComponent<RectTransform>()->anchoredPosition, Vec2(0, 40));
}

class TrophyPopupTest : public HudComponentsTest {
 protected:
  void SetUp() override {
    StartRun();
    GameObject& root = Ui("Popup");
    root.SetActive(false);
    popup = &root.AddComponent<ArtefactPopup>();
    GameObject& mesh = world.CreateObject("Mesh", &root);
    popup->aMesh = &mesh;
    popup->aRend = &mesh.AddComponent<MeshRenderer>();
    popup->jeesusvalot = &world.CreateObject("Rays", &root);
    popup->container = &world.CreateObject("Container", &root);
    popup->title = &Ui("Title", &root).AddComponent<Text>();
    popup->subtitle = &Ui("Subtitle", &root).AddComponent<Text>();
    root.SetActive(true);
  }
  // Not owned: the component belongs to the Popup object in the world, and SetUp makes a new one
  // for each test.
  ArtefactPopup* popup = nullptr;
};

TEST_F(TrophyPopupTest, RevealsTheTrophyWhileTheGameIsStoppedAndResumesItAfter) {
  EXPECT_FALSE(popup->aRend->enabled());
  popup->AssignData(nullptr, "GoldenWheel");
  EXPECT_EQ(popup->title->text, "COLLECTED!");
  // The subtitle stays empty while the trophy grows. The name appears later, split at its inner
  // capital and in upper case.
  EXPECT_EQ(popup->subtitle->text, "");
  EXPECT_TRUE(popup->aRend->enabled());
  Frame();
  EXPECT_EQ(gm()->run().timeMode, TimeMode::stopped);
  EXPECT_FALSE(Shown(MenuType::game));

  popup->ManualDestroy();
  EXPECT_FALSE(popup->isShrinking()) << "no closing while it grows";
  RunFor(1.6);
  EXPECT_EQ(popup->subtitle->text, "GOLDEN WHEEL");
  EXPECT_FALSE(popup->container->activeSelf());
  popup->ManualDestroy();
  EXPECT_FALSE(popup->isShrinking()) << "not before the minimum wait";
  // The refused calls are not remembered: after the wait a fresh ManualDestroy is needed to start
  // the shrinking.
  RunFor(2.1);
  popup->ManualDestroy();
  EXPECT_TRUE(popup->isShrinking());
  RunFor(0.6);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->title->text, "");
  Frame();
  EXPECT_EQ(gm()->run().timeMode, TimeMode::normal);
  EXPECT_TRUE(Shown(MenuType::game));
}

TEST_F(TrophyPopupTest, ClosesByItselfAfterItsTime) {
  popup->AssignData(nullptr, "Horn");
  // 1.6 s covers the growth and 4.1 s the time on show; nothing calls ManualDestroy here.
  RunFor(1.6 + 4.1);
  EXPECT_TRUE(popup->isShrinking());
  RunFor(0.6);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(TrophyPopupTest, AnUnusedPopupDoesNotTouchTheTimeWhenItCloses) {
  // The stop comes from elsewhere, as no AssignData was called. If the popup resumed time whenever
  // it was disabled, it would undo a stop it never made.
  gm()->StopTheTime();
  popup->gameObject().SetActive(false);
  EXPECT_EQ(gm()->run().timeMode, TimeMode::stopped);
}

}  // namespace
}  // namespace pursuit
