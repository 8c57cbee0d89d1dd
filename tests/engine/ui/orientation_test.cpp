// Only the canvas made for the current orientation is drawn and touched.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace pursuit {
namespace {

// Builds one landscape and one portrait canvas, each with a centred 200 x 200 button of its own
// colour and click counter, and checks which of them is drawn and touched. Turn() gives the system
// a new window size and the orientation that follows from it; drawing is then judged by vertex
// colour, and touch by the counters the button listeners raise. The buttons sit at window point
// (640, 360) when landscape and (360, 640) when portrait, which is why those two points recur in
// the tests.
class OrientationTest : public UiFixture {
 protected:
  OrientationTest()
      : landscape(MakeCanvas(CanvasOrientation::Landscape, {1280.f, 720.f})),
        portrait(MakeCanvas(CanvasOrientation::Portrait, {720.f, 1280.f})) {
    landButton = &MakeButton(landscape.gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f},
                             &landClicks);
    portButton = &MakeButton(portrait.gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f},
                             &portClicks);
    landButton->GetComponent<Image>()->color = {1.f, 0.f, 0.f, 1.f};
    portButton->GetComponent<Image>()->color = {0.f, 0.f, 1.f, 1.f};
  }
  // Colours of all vertices drawn.
  bool Draws(Color c) {
    // Builds afresh on each call, so the answer follows the latest Turn(). Colours are compared
    // exactly in their packed 8-bit form.
    for (const UiVertex& v : ui.Build().vertices) {
      if (v.rgba == c.ToRgba8()) return true;
    }
    return false;
  }
  void Turn(int w, int h) {
    ui.SetScreenSize(w, h);
    ui.SetOrientation(UiSystem::OrientationFor(w, h));
  }

  Canvas& landscape;
  Canvas& portrait;
  Button* landButton = nullptr;
  Button* portButton = nullptr;
  int landClicks = 0, portClicks = 0;
};

TEST_F(OrientationTest, WindowShapeDecidesTheOrientation) {
  EXPECT_EQ(UiSystem::OrientationFor(1280, 720), UiOrientation::Landscape);
  EXPECT_EQ(UiSystem::OrientationFor(720, 1280), UiOrientation::Portrait);
  // A square window counts as portrait: landscape needs more width than height.
  EXPECT_EQ(UiSystem::OrientationFor(800, 800), UiOrientation::Portrait);
}

TEST_F(OrientationTest, ShowsOnlyTheMatchingCanvas) {
  const Color red{1.f, 0.f, 0.f, 1.f}, blue{0.f, 0.f, 1.f, 1.f};
  Turn(1280, 720);
  EXPECT_TRUE(ui.IsShown(landscape));
  EXPECT_FALSE(ui.IsShown(portrait));
  EXPECT_TRUE(Draws(red));
  EXPECT_FALSE(Draws(blue));

  Turn(720, 1280);
  EXPECT_FALSE(ui.IsShown(landscape));
  EXPECT_TRUE(ui.IsShown(portrait));
  EXPECT_FALSE(Draws(red));
  EXPECT_TRUE(Draws(blue));
  // The hidden canvas keeps its elements; it just is not laid out or hit.
  EXPECT_TRUE(ui.PointerDown(1, {360.f, 640.f}));
  ui.PointerUp(1, {360.f, 640.f});
  EXPECT_EQ(portClicks, 1);
  EXPECT_EQ(landClicks, 0);
}

TEST_F(OrientationTest, TurningMidPressCancelsTheClick) {
  Turn(1280, 720);
  ui.PointerDown(1, {640.f, 360.f});
  Turn(720, 1280);
  ui.PointerUp(1, {360.f, 640.f});  // over the portrait button, pressed on the other
  // The sum covers both ways to go wrong: a click on the button first pressed, or on the one under
  // the release.
  EXPECT_EQ(landClicks + portClicks, 0);
}

TEST_F(OrientationTest, InactiveOrDestroyedCanvasesAreNotShown) {
  Turn(1280, 720);
  landscape.gameObject().SetActive(false);
  EXPECT_FALSE(ui.IsShown(landscape));
  EXPECT_FALSE(ui.IsOverUi({640.f, 360.f}));
  landscape.gameObject().SetActive(true);
  EXPECT_TRUE(ui.IsOverUi({640.f, 360.f}));
  EXPECT_EQ(ui.canvasCount(), 2u);
  world.Destroy(&landscape.gameObject());
  // The canvas is expected to be gone after a frame has run, not straight after Destroy(). The
  // portrait canvas is the one still counted, but it is not shown on this screen.
  world.Frame(0.02);
  EXPECT_EQ(ui.canvasCount(), 1u);
  EXPECT_FALSE(ui.IsOverUi({640.f, 360.f}));
}

TEST_F(OrientationTest, CanvasMadeBeforeTheSystemIsFound) {
  World other;
  Canvas& early = CreateCanvas(other, "early", CanvasOrientation::Any, {1280.f, 720.f});
  // The system is added after the canvas, so it has to pick up what the world already holds.
  UiSystem& late = other.AddSystem<UiSystem>(other, SharedTestFont());
  EXPECT_EQ(late.canvasCount(), 1u);
  EXPECT_TRUE(late.IsShown(early));
}

TEST_F(OrientationTest, SortOrderPutsACanvasOnTop) {
  Turn(1280, 720);
  Canvas& overlay = MakeCanvas(CanvasOrientation::Any);
  // The button's listener keeps a pointer to this local, while the button lives on in the
  // fixture's world, so no click may follow the end of this test.
  int overlayClicks = 0;
  MakeButton(overlay.gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {50.f, 50.f}, &overlayClicks);
  overlay.sortOrder = -1;  // below the landscape canvas: its button is covered
  ui.PointerDown(1, {640.f, 360.f});
  ui.PointerUp(1, {640.f, 360.f});
  EXPECT_EQ(landClicks, 1);
  EXPECT_EQ(overlayClicks, 0);
  // Takes effect on the next press without a Build() in between. Both buttons lie under the
  // pointer, yet only the upper one counts the click.
  overlay.sortOrder = 1;
  ui.PointerDown(1, {640.f, 360.f});
  ui.PointerUp(1, {640.f, 360.f});
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(landClicks, 1);
}

}  // namespace
}  // namespace pursuit
