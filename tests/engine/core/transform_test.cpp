#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace pursuit {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0},   {0, 90, 0},    {30, 45, 60}, {10, 200, 350},
                        {-20, 0, 0}, {80, 300, 10}, {0, 0, 180}};
  for (Vec3 e : cases) {
    const Quat q = QuatFromEuler(e);
    const Quat back = QuatFromEuler(EulerFromQuat(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(EulerFromQuat(QuatFromEuler({-20, 0, 0})), {340, 0, 0});
}

TEST(TransformTest, ATurnAboutYTakesForwardTowardsRight) {
  World world;
  GameObject& go = world.CreateObject("car");
  go.transform.SetEulerAngles({0, 90, 0});
  ExpectNear(go.transform.forward(), kVecRight);
  ExpectNear(go.transform.right(), -kVecForward);
  ExpectNear(go.transform.up(), kVecUp);
}

TEST(TransformTest, ParentChainAndWorldWrites) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  parent.transform.SetPosition({5, 0, 0});
  parent.transform.SetEulerAngles({0, 90, 0});
  parent.transform.SetLocalScale({2, 2, 2});
  GameObject& child = world.CreateObject("child", &parent);
  child.transform.SetLocalPosition({0, 0, 1});
  ExpectNear(child.transform.position(), {7, 0, 0});
  ExpectNear(parent.transform.TransformPoint({0, 0, 1}), {7, 0, 0});
  ExpectNear(parent.transform.InverseTransformPoint({7, 0, 0}), {0, 0, 1});
  ExpectNear(parent.transform.TransformDirection({0, 0, 1}), {1, 0, 0});

  child.transform.SetPosition({5, 4, 0});
  ExpectNear(child.transform.localPosition(), {0, 2, 0});
  // Re-parenting keeps the world pose by default.
  child.SetParent(nullptr);
  ExpectNear(child.transform.position(), {5, 4, 0});
  ExpectNear(child.transform.lossyScale(), {2, 2, 2});
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
  World world;
  GameObject& go = world.CreateObject("cop");
  go.transform.SetPosition({1, 0, 1});
  go.transform.LookAt({1, 0, -4});
  ExpectNear(go.transform.forward(), {0, 0, -1});
  ExpectNear(go.transform.up(), kVecUp);
  go.transform.LookAt({1, 0, 1});  // at itself: no change, no NaN
  ExpectNear(go.transform.forward(), {0, 0, -1});
}

TEST(MathTest, AngleHelpers) {
  EXPECT_NEAR(SignedAngle(kVecForward, kVecRight, kVecUp), 90.f, 1e-4f);
  EXPECT_NEAR(SignedAngle(kVecForward, -kVecRight, kVecUp), -90.f, 1e-4f);
  EXPECT_NEAR(Angle(kVecForward, -kVecForward), 180.f, 1e-3f);
  EXPECT_EQ(Angle(kVecZero, kVecForward), 0.f);
  EXPECT_NEAR(DeltaAngle(350.f, 10.f), 20.f, 1e-4f);
  EXPECT_NEAR(DeltaAngle(10.f, 350.f), -20.f, 1e-4f);
}

}  // namespace
}  // namespace pursuit
