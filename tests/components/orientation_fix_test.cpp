// Interface elements placed for the orientation, and the extra spacing of tall
// screens that other screens never get.
#include "components/orientation_fix.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "progress/general_manager.h"

namespace pursuit {
namespace {

// Tests interface elements that take their place from the general manager's aspect ratio and
// orientation. Each test sets those fields by hand, runs a frame and reads the rectangle, so no
// real screen is needed. The spacing rule is also checked by itself, on a component outside any
// world. Rows are built inactive, because the spacing component must find its rectangle and its
// values in place when it wakes.
TEST(SpacingFix, AWideScreenRemovesItAndChangesNothing) {
  World world;
  auto& gm = world.CreateObject("Managers").AddComponent<GeneralManager>();
  gm.aspectRatio = 1.78f;
  GameObject& go = world.CreateObject("Row");
  go.SetActive(false);
  auto& rect = go.AddComponent<RectTransform>();
  rect.anchoredPosition = {5.f, 7.f};
  go.AddComponent<SpacingFix>().vertical = 40.f;
  go.SetActive(true);
  world.Frame(0.02);
  // The component is expected to be gone only after this second frame.
  world.Frame(0.02);
  EXPECT_EQ(go.GetComponent<SpacingFix>(), nullptr);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{5.f, 7.f}));
}

TEST(SpacingFix, TheShiftGoesWithTheOrientationsItIsFor) {
  SpacingFix fix;
  fix.origPos = {10.f, 20.f};
  fix.horizontal = 3.f;
  fix.vertical = -8.f;
  // The shift is added to the original position: 10 + 3 = 13 and 20 - 8 = 12.
  const Vec2 shifted{13.f, 12.f}, plain{10.f, 20.f};
  struct Case {
    bool portraitOnly, landscapeOnly;
    Vec2 portrait, landscape;
  };
  // Setting both flags means the same as setting neither: the shift applies in both orientations.
  for (const Case c : {Case{true, false, shifted, plain}, Case{false, true, plain, shifted},
                       Case{false, false, shifted, shifted}, Case{true, true, shifted, shifted}}) {
    fix.portraitOnly = c.portraitOnly;
    fix.landscapeOnly = c.landscapeOnly;
    EXPECT_EQ(fix.PositionFor(true), c.portrait) << c.portraitOnly << c.landscapeOnly;
    EXPECT_EQ(fix.PositionFor(false), c.landscape) << c.portraitOnly << c.landscapeOnly;
  }
  // Both flags are still set from the last case, so the shift does apply here but adds nothing.
  fix.horizontal = fix.vertical = 0.f;
  EXPECT_EQ(fix.PositionFor(true), plain);
}

TEST(SpacingFix, ATallScreenShiftsInPortraitAndBackWhenTurned) {
  World world;
  auto& gm = world.CreateObject("Managers").AddComponent<GeneralManager>();
  // Above the 1.78 of the wide-screen test, where the component removes itself; here it has to
  // stay and work.
  gm.aspectRatio = 2.1f;
  gm.portraitMode = true;
  GameObject& go = world.CreateObject("Row");
  go.SetActive(false);  // set up as scene content is, before it wakes
  auto& rect = go.AddComponent<RectTransform>();
  rect.anchoredPosition = {0.f, 100.f};
  go.AddComponent<SpacingFix>().vertical = -30.f;
  go.SetActive(true);
  world.Frame(0.02);
  // 100 - 30 = 70. Turning back must give exactly 100, so the position is worked out from the
  // original and shifts do not add up.
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0.f, 70.f}));
  gm.portraitMode = false;
  world.Frame(0.02);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0.f, 100.f}));
}

TEST(OrientationFix, LogoAndImagesTakeThePairOfTheOrientation) {
  World world;
  auto& gm = world.CreateObject("Managers").AddComponent<GeneralManager>();
  GameObject& logo = world.CreateObject("Logo");
  auto& logoRect = logo.AddComponent<RectTransform>();
  // The logo's portrait size is its own starting size. In landscape both sides are about 1.778
  // times larger with the fraction dropped: 533.4 becomes 533 and 266.7 becomes 266.
  logoRect.sizeDelta = {300.f, 150.f};
  logo.AddComponent<LogoScale>();
  GameObject& image = world.CreateObject("Image");
  auto& imageRect = image.AddComponent<RectTransform>();
  // The two components share one rectangle: one sets its position and the other its size, so
  // neither may disturb the other's value.
  image.AddComponent<ImagePosFixPortrait>();
  image.AddComponent<ImageScaleFix>();
  // The same objects go through both orientations, so the landscape values must replace the
  // portrait ones already applied.
  for (const bool portrait : {true, false}) {
    gm.portraitMode = portrait;
    world.Frame(0.02);
    EXPECT_EQ(logoRect.sizeDelta, portrait ? Vec2(300.f, 150.f) : Vec2(533.f, 266.f));
    EXPECT_EQ(imageRect.anchoredPosition, portrait ? Vec2(0.f, -146.f) : Vec2(180.f, -10.f));
    EXPECT_EQ(imageRect.sizeDelta, portrait ? Vec2(72.f) : Vec2(128.f));
  }
}

}  // namespace
}  // namespace pursuit
