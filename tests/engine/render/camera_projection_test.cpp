// World points land where a player expects them on screen: the picture is not
// mirrored, and screen points map back onto the same world points.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_math.h"

namespace pursuit {
namespace {

constexpr Vec2 kScreen{1280.f, 720.f};

struct TopDown {
  // At (0, 10, 0) looking down with its up along +z.
  Mat4 view = ViewMatrix({0.f, 10.f, 0.f}, LookRotation({0.f, -1.f, 0.f}, kVecForward));
  Mat4 proj = ProjectionMatrix({true, 10.f, 60.f, 0.1f, 100.f}, kScreen.x / kScreen.y);
  Vec3 Screen(Vec3 p) const { return WorldToScreen(view, proj, p, kScreen); }
};

TEST(CameraProjection, TopDownShowsPlusXRightAndPlusZAtTheTop) {
  TopDown cam;
  const Vec3 centre = cam.Screen({0.f, 0.f, 0.f});
  EXPECT_NEAR(centre.x, 640.f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.f, 1e-4f);  // ten units in front of the camera

  // Orthographic size 10: ten units of z is half the screen height (360 px).
  const Vec3 right = cam.Screen({5.f, 0.f, 0.f});
  EXPECT_NEAR(right.x, 640.f + 180.f, 1e-2f);
  EXPECT_NEAR(right.y, 360.f, 1e-2f);
  const Vec3 ahead = cam.Screen({0.f, 0.f, 5.f});
  EXPECT_NEAR(ahead.x, 640.f, 1e-2f);
  EXPECT_NEAR(ahead.y, 360.f - 180.f, 1e-2f);  // y grows downwards: up the screen is smaller

  // Turning from +z towards +x (a positive turn about y) is clockwise on screen.
  const Vec3 a = cam.Screen({0.f, 0.f, 1.f}) - centre;
  const Vec3 b = cam.Screen({1.f, 0.f, 0.f}) - centre;
  EXPECT_GT(a.x * b.y - a.y * b.x, 0.f);  // positive cross in y-down pixels means clockwise
}

TEST(CameraProjection, EulerNinetyLooksDownLikeLookRotation) {
  World world;
  GameObject& go = world.CreateObject("cam");
  go.transform.SetPosition({0.f, 10.f, 0.f});
  go.transform.SetEulerAngles({90.f, 0.f, 0.f});
  Camera& cam = go.AddComponent<Camera>();
  cam.orthographicSize = 10.f;
  const Vec3 p = cam.WorldToScreenPoint({-5.f, 0.f, -5.f});
  EXPECT_NEAR(p.x, 640.f - 180.f, 1e-2f);
  EXPECT_NEAR(p.y, 360.f + 180.f, 1e-2f);
}

TEST(CameraProjection, PerspectiveKeepsTheSameSidesAndShrinksWithDistance) {
  const Mat4 view = ViewMatrix({0.f, 2.f, -10.f}, kQuatIdentity);  // looking along +z
  const Mat4 proj = ProjectionMatrix({false, 5.f, 60.f, 0.3f, 1000.f}, kScreen.x / kScreen.y);
  const Vec3 nearRight = WorldToScreen(view, proj, {1.f, 2.f, 0.f}, kScreen);
  const Vec3 farRight = WorldToScreen(view, proj, {1.f, 2.f, 20.f}, kScreen);
  const Vec3 high = WorldToScreen(view, proj, {0.f, 4.f, 0.f}, kScreen);
  EXPECT_GT(nearRight.x, 640.f);
  EXPECT_GT(nearRight.x, farRight.x);
  EXPECT_GT(farRight.x, 640.f);
  EXPECT_LT(high.y, 360.f);
  EXPECT_NEAR(nearRight.z, 10.f, 1e-3f);
  EXPECT_NEAR(farRight.z, 30.f, 1e-3f);
}

TEST(CameraProjection, ScreenPointsMapBackOntoTheWorld) {
  struct Case {
    bool ortho;
    Vec3 world;
  };
  const Mat4 view = ViewMatrix({3.f, 12.f, -4.f}, QuatFromEuler({60.f, 20.f, 0.f}));
  for (const Case& c :
       {Case{true, {1.f, 0.f, 2.f}}, Case{false, {1.f, 0.f, 2.f}}, Case{false, {-6.f, 1.f, 9.f}}}) {
    const Mat4 proj = ProjectionMatrix({c.ortho, 8.f, 50.f, 0.3f, 500.f}, kScreen.x / kScreen.y);
    const Vec3 s = WorldToScreen(view, proj, c.world, kScreen);
    const Vec3 back = ScreenToWorld(view, proj, s, kScreen);
    EXPECT_NEAR(glm::distance(back, c.world), 0.f, 1e-3f) << "ortho " << c.ortho;
    // The ray through the pixel passes through the point.
    const ViewRay ray = ScreenToRay(view, proj, Vec2(s), kScreen);
    const Vec3 toPoint = c.world - ray.origin;
    const Vec3 off = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
    EXPECT_NEAR(glm::length(off), 0.f, 1e-3f) << "ortho " << c.ortho;
    EXPECT_GT(glm::dot(toPoint, ray.direction), 0.f);
  }
}

TEST(CameraProjection, FrustumKeepsWhatIsInViewAndDropsTheRest) {
  TopDown cam;
  const Frustum f = Frustum::FromViewProjection(cam.proj * cam.view);
  struct Case {
    Vec3 center;
    bool inside;
  };
  // The view is about 35.6 x 20 units; depth 0.1..100 below the camera at y = 10.
  for (const Case& c :
       {Case{{0, 0, 0}, true}, Case{{17.f, 0, 9.f}, true}, Case{{19.f, 0, 0}, false},
        Case{{0, 0, -11.2f}, false}, Case{{0, 20.f, 0}, false}, Case{{0, -95.f, 0}, false},
        Case{{18.2f, 0, 0}, true}}) {  // straddles the right edge
    EXPECT_EQ(f.Intersects(Bounds::FromCenterSize(c.center, kVecOne)), c.inside)
        << c.center.x << "," << c.center.y << "," << c.center.z;
  }
}

}  // namespace
}  // namespace pursuit
