// Clicks by pointer and by focus, hover and press tints, navigation.
#include <gtest/gtest.h>

#include "case_name.h"
#include "ui_fixture.h"

namespace pursuit {
namespace {

class ButtonTest : public UiFixture {
 protected:
  ButtonTest() : canvas(MakeCanvas()) {
    // Two buttons side by side in the middle, one below the left one.
    left = &MakeButton(canvas.gameObject(), {0.5f, 0.5f}, {-150.f, 0.f}, {200.f, 100.f}, &leftClicks);
    right = &MakeButton(canvas.gameObject(), {0.5f, 0.5f}, {150.f, 0.f}, {200.f, 100.f}, &rightClicks);
    below = &MakeButton(canvas.gameObject(), {0.5f, 0.5f}, {-150.f, -200.f}, {200.f, 100.f},
                        &belowClicks);
    ui.Build();
  }
  void Tap(int id, Vec2 down, Vec2 up) {
    ui.PointerDown(id, down);
    ui.PointerUp(id, up);
  }
  Color TintOf(Button* b) {
    ui.Build();
    return b->target()->tint();
  }

  Canvas& canvas;
  Button* left = nullptr;
  Button* right = nullptr;
  Button* below = nullptr;
  int leftClicks = 0, rightClicks = 0, belowClicks = 0;
};

struct TapCase {
  const char* name;
  Vec2 down, up;
  int leftClicks, rightClicks;
  bool downOverUi;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapCases : public ButtonTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCases, ClickOnlyWhenPressedAndReleasedOnTheSameButton) {
  const TapCase& c = GetParam();
  EXPECT_EQ(ui.PointerDown(3, c.down), c.downOverUi) << c.name;
  ui.PointerUp(3, c.up);
  EXPECT_EQ(leftClicks, c.leftClicks) << c.name;
  EXPECT_EQ(rightClicks, c.rightClicks) << c.name;
}

// Left button spans x 390..590, y 310..410; right 690..890.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapCases,
    ::testing::Values(TapCase{"inside", {490, 360}, {495, 365}, 1, 0, true},
                      TapCase{"edge", {390, 310}, {590, 410}, 1, 0, true},
                      TapCase{"up outside", {490, 360}, {100, 100}, 0, 0, true},
                      TapCase{"up on the other button", {490, 360}, {790, 360}, 0, 0, true},
                      TapCase{"down outside, up inside", {100, 100}, {490, 360}, 0, 0, false},
                      TapCase{"between them", {640, 360}, {640, 360}, 0, 0, false}),
    CaseName());

TEST_F(ButtonTest, FingersPressIndependently) {
  ui.PointerDown(1, {490.f, 360.f});
  ui.PointerDown(2, {790.f, 360.f});
  EXPECT_TRUE(ui.IsPointerOverUi(1));
  ui.PointerUp(2, {790.f, 360.f});
  ui.PointerUp(1, {100.f, 100.f});  // slid off
  EXPECT_EQ(rightClicks, 1);
  EXPECT_EQ(leftClicks, 0);
  EXPECT_FALSE(ui.IsPointerOverUi(1));
  // An up without a down is no click.
  ui.PointerUp(7, {490.f, 360.f});
  EXPECT_EQ(leftClicks, 0);
}

TEST_F(ButtonTest, NotInteractableSwallowsTheTouchButNeverClicks) {
  left->interactable = false;
  EXPECT_TRUE(ui.PointerDown(1, {490.f, 360.f}));
  ui.PointerUp(1, {490.f, 360.f});
  EXPECT_EQ(leftClicks, 0);
  EXPECT_EQ(TintOf(left), left->colors.disabled);
  ui.SetSelected(left);
  EXPECT_FALSE(ui.Submit());
  EXPECT_EQ(leftClicks, 0);
}

TEST_F(ButtonTest, TopmostRaycastTargetTakesThePointer) {
  // A panel over the left button that catches pointers blocks it; one that lets
  // them through does not. A label child of a button leads to the button.
  RectTransform& cover = CreateUiObject(world, "cover", canvas.gameObject());
  cover.Place({0.f, 0.f}, {0.f, 0.f}, {600.f, 720.f});
  Panel& panel = cover.gameObject().AddComponent<Panel>();
  Tap(1, {490.f, 360.f}, {490.f, 360.f});
  EXPECT_EQ(leftClicks, 1);
  panel.raycastTarget = true;
  Tap(1, {490.f, 360.f}, {490.f, 360.f});
  EXPECT_EQ(leftClicks, 1);
  cover.gameObject().SetActive(false);

  RectTransform& label = CreateUiObject(world, "label", right->gameObject());
  label.Stretch();
  Text& text = label.gameObject().AddComponent<Text>();
  text.raycastTarget = true;
  Tap(1, {790.f, 360.f}, {790.f, 360.f});
  EXPECT_EQ(rightClicks, 1);
}

TEST_F(ButtonTest, TintsFollowHoverPressAndSelection) {
  ui.PointerMove(UiSystem::kMousePointer, {490.f, 360.f});
  EXPECT_EQ(TintOf(left), left->colors.highlighted);
  EXPECT_EQ(TintOf(right), right->colors.normal);
  ui.PointerDown(UiSystem::kMousePointer, {490.f, 360.f});
  EXPECT_EQ(TintOf(left), left->colors.pressed);
  // Dragged off, the press no longer shows; back on, it does again.
  ui.PointerMove(UiSystem::kMousePointer, {100.f, 100.f});
  EXPECT_NE(TintOf(left), left->colors.pressed);
  ui.PointerMove(UiSystem::kMousePointer, {480.f, 350.f});
  EXPECT_EQ(TintOf(left), left->colors.pressed);
  ui.PointerUp(UiSystem::kMousePointer, {480.f, 350.f});
  EXPECT_EQ(leftClicks, 1);
  // The tint multiplies the image's own colour in the draw list.
  left->GetComponent<Image>()->color = {1.f, 0.5f, 0.f, 1.f};
  ui.SetSelected(nullptr);
  ui.PointerMove(UiSystem::kMousePointer, {100.f, 100.f});
  left->colors.normal = {0.5f, 1.f, 1.f, 1.f};
  const UiDrawList& list = ui.Build();
  EXPECT_EQ(list.vertices[0].rgba, (Color{0.5f, 0.5f, 0.f, 1.f}).ToRgba8());
}

TEST_F(ButtonTest, FocusNavigationAndSubmit) {
  EXPECT_FALSE(ui.Submit());  // nothing selected yet
  ui.Navigate(NavDirection::Right);
  EXPECT_EQ(ui.selected(), left);  // the first button
  ui.Navigate(NavDirection::Right);
  EXPECT_EQ(ui.selected(), right);
  ui.Navigate(NavDirection::Right);
  EXPECT_EQ(ui.selected(), right);  // nothing further right
  ui.Navigate(NavDirection::Down);
  EXPECT_EQ(ui.selected(), below);  // down and to the left beats nothing
  ui.Navigate(NavDirection::Up);
  EXPECT_EQ(ui.selected(), left);  // straight up
  EXPECT_EQ(TintOf(left), left->colors.highlighted);
  EXPECT_TRUE(ui.Submit());
  EXPECT_EQ(leftClicks, 1);
  // An explicit neighbour wins over geometry.
  left->selectOnRight = below;
  ui.Navigate(NavDirection::Right);
  EXPECT_EQ(ui.selected(), below);
  // A selected button whose canvas is hidden cannot be submitted.
  canvas.gameObject().SetActive(false);
  EXPECT_FALSE(ui.Submit());
  EXPECT_EQ(belowClicks, 0);
}

TEST_F(ButtonTest, ListenersMayRebuildTheInterface) {
  // A click that destroys its own button and hides the canvas must be safe.
  left->AddListener([&] {
    world.Destroy(&left->gameObject());
    canvas.gameObject().SetActive(false);
  });
  Tap(1, {490.f, 360.f}, {490.f, 360.f});
  EXPECT_EQ(leftClicks, 1);
  world.Frame(0.02);
  EXPECT_FALSE(ui.IsOverUi({490.f, 360.f}));
  canvas.gameObject().SetActive(true);
  EXPECT_FALSE(ui.IsOverUi({490.f, 360.f}));
  EXPECT_TRUE(ui.IsOverUi({790.f, 360.f}));
}

TEST_F(ButtonTest, CancelCallsListenersAndDropsPresses) {
  EXPECT_FALSE(ui.Cancel());
  int cancels = 0;
  ui.onCancel.push_back([&] { ++cancels; });
  ui.PointerDown(1, {490.f, 360.f});
  EXPECT_TRUE(ui.Cancel());
  ui.PointerUp(1, {490.f, 360.f});
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(leftClicks, 0);
}

TEST_F(ButtonTest, CopiedButtonsPointAtTheirOwnParts) {
  GameObject& templ = world.CreateTemplate("template");
  templ.AddComponent<RectTransform>();
  Image& image = templ.AddComponent<Image>();
  Button& b = templ.AddComponent<Button>();
  b.targetGraphic = &image;
  GameObject* copy = world.Instantiate(templ, &canvas.gameObject());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Button>()->target(), copy->GetComponent<Image>());
}

}  // namespace
}  // namespace pursuit
