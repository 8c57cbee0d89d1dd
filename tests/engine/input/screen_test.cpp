// The screen's size and orientation as game code reads them.
#include "engine/input/screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace pursuit {
namespace {

// Landscape needs a width strictly greater than the height. 801x800 and 800x801 sit one pixel
// either side of the tie, and the tie itself is portrait. The free function and a Screen of the
// same size must agree.
TEST(ScreenTest, OrientationFromSizes) {
  struct Case {
    int w, h;
    Orientation want;
  };
  const std::vector<Case> cases = {
      {1280, 720, Orientation::Landscape},  {720, 1280, Orientation::Portrait},
      {1920, 1080, Orientation::Landscape}, {1080, 2400, Orientation::Portrait},
      {801, 800, Orientation::Landscape},   {800, 801, Orientation::Portrait},
      {800, 800, Orientation::Portrait},  // square: not wider than tall
      {1, 1, Orientation::Portrait},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OrientationFromSize(c.w, c.h), c.want) << c.w << "x" << c.h;
    Screen screen(c.w, c.h);
    EXPECT_EQ(screen.orientation(), c.want) << c.w << "x" << c.h;
  }
}

TEST(ScreenTest, ResizeForcingAndBadValues) {
  Screen screen(1280, 720);
  EXPECT_FALSE(screen.portrait());
  screen.SetSize(600, 900);
  EXPECT_TRUE(screen.portrait()) << "turning the window turns the game";
  // The window is still 600x900, so the forced value wins over the size. Passing nullopt lifts it,
  // and the size decides again.
  screen.ForceOrientation(Orientation::Landscape);
  EXPECT_EQ(screen.orientation(), Orientation::Landscape);
  screen.ForceOrientation(std::nullopt);
  EXPECT_TRUE(screen.portrait());

  screen.SetSize(0, -5);  // a minimised window
  // Each side is raised to at least 1, which makes the aspect 1/1 and keeps a zero height out of
  // the division.
  EXPECT_EQ(screen.width(), 1);
  EXPECT_EQ(screen.height(), 1);
  EXPECT_FLOAT_EQ(screen.aspect(), 1.f);
  screen.SetDpi(-3.f);
  EXPECT_FLOAT_EQ(screen.dpi(), Screen::kDefaultDpi);
  screen.SetDpi(144.f);
  EXPECT_FLOAT_EQ(screen.dpi(), 144.f);
}

TEST(ScreenTest, HeadlessWorldReachesItsScreenAndInput) {
  // Relies on earlier tests leaving no world with a Screen or Input alive.
  EXPECT_EQ(Screen::current(), nullptr) << "no world, no screen";
  EXPECT_EQ(Input::current(), nullptr);
  {
    World world;
    EXPECT_EQ(Screen::current(), nullptr) << "a world without one";
    world.AddSystem<Screen>(720, 1280);
    world.AddSystem<Input>();
    ASSERT_NE(Screen::current(), nullptr);
    EXPECT_EQ(Screen::current()->width(), 720);
    EXPECT_TRUE(Screen::current()->portrait());
    EXPECT_EQ(Input::current(), world.system<Input>());
  }
  // The world was destroyed at the closing brace, and current() must not keep pointing at its
  // Screen.
  EXPECT_EQ(Screen::current(), nullptr);
}

}  // namespace
}  // namespace pursuit
