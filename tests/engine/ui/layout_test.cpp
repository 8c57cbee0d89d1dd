// Anchored layout: anchors, pivot and offsets on screens of any size, in both
// orientations, nested and scaled.
#include <gtest/gtest.h>

#include "case_name.h"
#include "ui_fixture.h"

namespace pursuit {
namespace {

// Checks where anchors, pivot, offsets, scale and rotation put an element in window pixels. Each
// table row sets the screen, makes one canvas, gives one element its five layout values, runs
// ui.Build() and compares screenRect(); later tests do the same by hand for nested, scaled and
// turned elements. Layout values are canvas units with y up, while the expected rectangles are
// window pixels with y down, so an anchor at y = 1 lands at window y = 0. Screen rectangles are
// read only after Build(), which is run again once a transform changes.
struct LayoutCase {
  const char* name;
  CanvasOrientation orientation;
  Vec2 reference;
  Vec2 screen;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  UiRect expected;  // window pixels, y down
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name instead of
// the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

constexpr CanvasOrientation kLand = CanvasOrientation::Landscape;
constexpr CanvasOrientation kPort = CanvasOrientation::Portrait;
const Vec2 kLandRef{1280.f, 720.f};
const Vec2 kPortRef{720.f, 1280.f};

// UiFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LayoutCases : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCases, GivesTheRectangle) {
  const LayoutCase& c = GetParam();
  ui.SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  // The orientation comes from the same size as the screen, so the portrait rows get their
  // portrait canvas shown. Both are set before Build(), which lays out for them.
  ui.SetOrientation(UiSystem::OrientationFor(static_cast<int>(c.screen.x),
                                             static_cast<int>(c.screen.y)));
  Canvas& canvas = MakeCanvas(c.orientation, c.reference);
  RectTransform& rt = CreateUiObject(world, "element", canvas.gameObject());
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.position;
  rt.sizeDelta = c.size;
  ui.Build();
  const UiRect r = rt.screenRect();
  EXPECT_NEAR(r.min.x, c.expected.min.x, 0.05f) << c.name;
  EXPECT_NEAR(r.min.y, c.expected.min.y, 0.05f) << c.name;
  EXPECT_NEAR(r.max.x, c.expected.max.x, 0.05f) << c.name;
  EXPECT_NEAR(r.max.y, c.expected.max.y, 0.05f) << c.name;
}

const Vec2 kMid{0.5f, 0.5f};
const Vec2 kTopLeft{0.f, 1.f};
const Vec2 kBottomRight{1.f, 0.f};
const Vec2 kZero{0.f, 0.f};
const Vec2 kOne{1.f, 1.f};
// Canvas scale on a 1920x720 screen with a 1280x720 reference, half width half height.
const float kWide = 1.22474487f;

// Two rows traced: "stretched with margins" spans the whole 1280 x 720 canvas, and sizeDelta -20
// shrinks it to 1260 x 700 about the centre, leaving 10 on each side. "portrait offset pivot" has
// scale 1080 / 720 = 1.5; its lower left corner is (360 - 100, 640 + 100) = (260, 740) in canvas
// units, so x runs from 390 to 690 and y from 1920 - 840 * 1.5 = 660 to 1920 - 740 * 1.5 = 810.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutCases,
    ::testing::Values(
        LayoutCase{"centre", kLand, kLandRef, {1280, 720}, kMid, kMid, kMid, kZero, {100, 50},
                   {{590, 335}, {690, 385}}},
        LayoutCase{"top left", kLand, kLandRef, {1280, 720}, kTopLeft, kTopLeft, kTopLeft,
                   {20, -10}, {200, 40}, {{20, 10}, {220, 50}}},
        LayoutCase{"stretched with margins", kLand, kLandRef, {1280, 720}, kZero, kOne, kMid,
                   kZero, {-20, -20}, {{10, 10}, {1270, 710}}},
        LayoutCase{"bottom right", kLand, kLandRef, {1280, 720}, kBottomRight, kBottomRight,
                   kBottomRight, {-5, 5}, {100, 100}, {{1175, 615}, {1275, 715}}},
        LayoutCase{"top bar", kLand, kLandRef, {1280, 720}, {0, 1}, {1, 1}, {0.5f, 1}, kZero,
                   {0, 80}, {{0, 0}, {1280, 80}}},
        LayoutCase{"top left, twice the pixels", kLand, kLandRef, {2560, 1440}, kTopLeft, kTopLeft,
                   kTopLeft, {20, -10}, {200, 40}, {{40, 20}, {440, 100}}},
        LayoutCase{"centre, wider screen", kLand, kLandRef, {1920, 720}, kMid, kMid, kMid, kZero,
                   {100, 50},
                   {{960 - 50 * kWide, 360 - 25 * kWide}, {960 + 50 * kWide, 360 + 25 * kWide}}},
        LayoutCase{"top bar, wider screen", kLand, kLandRef, {1920, 720}, {0, 1}, {1, 1},
                   {0.5f, 1}, kZero, {0, 80}, {{0, 0}, {1920, 80 * kWide}}},
        LayoutCase{"portrait top left", kPort, kPortRef, {720, 1280}, kTopLeft, kTopLeft,
                   kTopLeft, {20, -10}, {200, 40}, {{20, 10}, {220, 50}}},
        LayoutCase{"portrait stretched", kPort, kPortRef, {720, 1280}, kZero, kOne, kMid, kZero,
                   {-20, -20}, {{10, 10}, {710, 1270}}},
        LayoutCase{"portrait bottom half, bigger phone", kPort, kPortRef, {1080, 1920}, kZero,
                   {1, 0.5f}, kMid, {0, 0}, {0, 0}, {{0, 960}, {1080, 1920}}},
        LayoutCase{"portrait offset pivot", kPort, kPortRef, {1080, 1920}, kMid, kMid, {0, 0},
                   {-100, 100}, {200, 100}, {{390, 660}, {690, 810}}}),
    CaseName());

TEST_F(UiFixture, OffsetsAndAnchoredPositionAgree) {
  RectTransform rt;
  // An off-centre pivot makes the round trip meaningful: the pivot point lies at (10 + 0.25 * 100,
  // 20 + 0.75 * 50) = (35, 57.5), not at a corner or the middle.
  rt.pivot = {0.25f, 0.75f};
  rt.SetOffsets({10.f, 20.f}, {110.f, 70.f});
  EXPECT_EQ(rt.sizeDelta, Vec2(100.f, 50.f));
  EXPECT_EQ(rt.offsetMin(), Vec2(10.f, 20.f));
  EXPECT_EQ(rt.offsetMax(), Vec2(110.f, 70.f));
}

TEST_F(UiFixture, ChildrenLayOutInsideTheirParent) {
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = CreateUiObject(world, "panel", canvas.gameObject());
  panel.Place({1.f, 1.f}, {-40.f, -40.f}, {400.f, 200.f});  // top right, 40 in
  RectTransform& child = CreateUiObject(world, "child", panel.gameObject());
  child.Stretch(10.f);
  // A plain object without a RectTransform passes its parent's rectangle on.
  GameObject& group = world.CreateObject("group", &panel.gameObject());
  RectTransform& inGroup = CreateUiObject(world, "inGroup", group);
  // Anchored to the panel's lower left corner, window point (840, 240), and growing up and right
  // from it, hence 840 to 890 and 190 to 240.
  inGroup.Place({0.f, 0.f}, {0.f, 0.f}, {50.f, 50.f});
  ui.Build();
  EXPECT_EQ(panel.screenRect(), (UiRect{{840.f, 40.f}, {1240.f, 240.f}}));
  EXPECT_EQ(child.screenRect(), (UiRect{{850.f, 50.f}, {1230.f, 230.f}}));
  EXPECT_EQ(inGroup.screenRect(), (UiRect{{840.f, 190.f}, {890.f, 240.f}}));
  EXPECT_EQ(child.size(), Vec2(380.f, 180.f));
}

TEST_F(UiFixture, LocalScaleAndTurnActAboutThePivot) {
  Canvas& canvas = MakeCanvas();
  RectTransform& button = CreateUiObject(world, "button", canvas.gameObject());
  button.Place({0.5f, 0.5f}, {0.f, 0.f}, {100.f, 40.f});
  RectTransform& label = CreateUiObject(world, "label", button.gameObject());
  label.Stretch();
  // A bump to 1.5 grows the button and what it holds about its centre.
  button.transform().SetLocalScale({1.5f, 1.5f, 1.f});
  ui.Build();
  // 100 x 40 becomes 150 x 60 around the screen centre (640, 360): 640 - 75 = 565 and 360 - 30 =
  // 330.
  EXPECT_EQ(button.screenRect(), (UiRect{{565.f, 330.f}, {715.f, 390.f}}));
  EXPECT_EQ(label.screenRect(), button.screenRect());
  // Turned a quarter about z it stands upright.
  button.transform().SetLocalScale({1.f, 1.f, 1.f});
  // Scale was put back to 1 first; otherwise the upright box would measure 60 x 150 instead of 40
  // x 100.
  button.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  ui.Build();
  const UiRect r = button.screenRect();
  EXPECT_NEAR(r.size().x, 40.f, 1e-3f);
  EXPECT_NEAR(r.size().y, 100.f, 1e-3f);
  EXPECT_NEAR(r.center().x, 640.f, 1e-3f);
}

TEST_F(UiFixture, CanvasPointsMapToWindowPixels) {
  // Twice the reference size, so one canvas unit is two pixels. The y axis flips on the way:
  // canvas y 180 is 360 pixels above the bottom, window y 1440 - 360 = 1080.
  ui.SetScreenSize(2560, 1440);
  Canvas& canvas = MakeCanvas();
  EXPECT_EQ(ui.ScreenToCanvas(canvas, {0.f, 1440.f}), Vec2(0.f, 0.f));
  EXPECT_EQ(ui.ScreenToCanvas(canvas, {2560.f, 0.f}), Vec2(1280.f, 720.f));
  EXPECT_EQ(ui.CanvasToScreen(canvas, {640.f, 180.f}), Vec2(1280.f, 1080.f));
}

}  // namespace
}  // namespace pursuit
