// The game-over banner's size: its own scale in portrait, smaller on a narrow
// screen, uniformly larger in landscape, and left alone without the manager.
#include "vehicles/busted_scale.h"

#include "vehicle_fixture.h"

namespace pursuit {
namespace {

class BustedScaleTest : public testing::VehicleFixture {};

// One screen size and the banner scale it must give. Each banner starts at {1, 0.5, 1}, so a flat
// y shows its own shape was kept, and three equal parts show it was replaced.
struct BannerCase {
  const char* what;
  int width, height;  // the screen
  Vec3 expect;
};

TEST_F(BustedScaleTest, TheBannerFollowsTheOrientation) {
  // A narrow screen puts a factor of 0.75 on top: y becomes 0.5 x 0.75 = 0.375 in portrait, and
  // all axes 0.75 x 1.778 = 1.3335 in landscape.
  const BannerCase cases[] = {
      {"portrait", 720, 1280, {1.f, 0.5f, 1.f}},
      {"portrait, narrow screen", 720, 1512, {0.75f, 0.375f, 0.75f}},
      {"landscape", 1280, 720, Vec3(1.778f)},
      {"landscape, narrow screen", 1512, 720, Vec3(0.75f * 1.778f)},
  };
  Boot();
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.what);
    screen->SetSize(c.width, c.height);
    // The new size needs a frame to reach the manager before the banner is made; the assertion
    // stops the test if the orientation is still the old one.
    Frame();
    ASSERT_EQ(general().isPortrait(), c.height > c.width);
    GameObject& banner = world.CreateObject("Busted");
    banner.transform.SetLocalScale({1.f, 0.5f, 1.f});
    banner.AddComponent<BustedScale>();
    Frame();
    const Vec3 s = banner.transform.localScale();
    EXPECT_NEAR(s.x, c.expect.x, 1e-5f);
    EXPECT_NEAR(s.y, c.expect.y, 1e-5f);
    EXPECT_NEAR(s.z, c.expect.z, 1e-5f);
    world.Destroy(&banner);
  }
}

TEST_F(BustedScaleTest, TurningTheScreenSwapsTheScale) {
  Boot();
  screen->SetSize(720, 1280);
  Frame();
  GameObject& banner = world.CreateObject("Busted");
  banner.AddComponent<BustedScale>();
  Frame();
  EXPECT_NEAR(banner.transform.localScale().x, 1.f, 1e-5f);
  screen->SetSize(1280, 720);
  // The banner already exists here, so the turn gets two frames: the orientation changes, then the
  // scale follows.
  Frame();
  Frame();
  EXPECT_NEAR(banner.transform.localScale().x, 1.778f, 1e-5f);
  screen->SetSize(720, 1280);
  Frame();
  Frame();
  EXPECT_NEAR(banner.transform.localScale().x, 1.f, 1e-5f);
}

// There is no Boot() call, so the component runs without the manager and the scale must stay
// exactly as set.
TEST_F(BustedScaleTest, WithoutTheManagerNothingChanges) {
  GameObject& banner = world.CreateObject("Busted");
  banner.transform.SetLocalScale({1.f, 0.5f, 1.f});
  banner.AddComponent<BustedScale>();
  Frame();
  EXPECT_EQ(banner.transform.localScale(), Vec3(1.f, 0.5f, 1.f));
}

}  // namespace
}  // namespace pursuit
