/*
 * Checks the transform hierarchy and the rotation helpers beneath it, with results worked out by
 * hand or by a second route. Most comparisons go through ExpectNear, since the values pass through
 * float rotations. The hierarchy tests build small parent chains, write local or world values and
 * read the world pose back. One of them makes a series of writes and compares the matrix the
 * transform keeps with one that FreshWorld multiplies out from the local values alone. Its writes
 * build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
    // Compares rotations, not angles, because different Euler angles can describe the same turn. A
    // quaternion and its negative are also the same rotation, hence the absolute value: a dot
    // product of 1 or -1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // A negative angle comes back as its positive equivalent, so -20 reads as 340.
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
  // The local point (0, 0, 1) is doubled by the parent's scale to (0, 0, 2), turned by 90 degrees
  // about Y to (2, 0, 0), then moved by (5, 0, 0).
  ExpectNear(child.transform.position(), {7, 0, 0});
  ExpectNear(parent.transform.TransformPoint({0, 0, 1}), {7, 0, 0});
  ExpectNear(parent.transform.InverseTransformPoint({7, 0, 0}), {0, 0, 1});
  // A direction takes the rotation only, so its length stays 1 despite the scale of 2.
  ExpectNear(parent.transform.TransformDirection({0, 0, 1}), {1, 0, 0});

  child.transform.SetPosition({5, 4, 0});
  // The world write is turned back into a local value: (5, 4, 0) less the parent's position is (0,
  // 4, 0), the turn about Y leaves that alone, and the scale halves it to (0, 2, 0).
  ExpectNear(child.transform.localPosition(), {0, 2, 0});
  // Re-parenting keeps the world pose by default.
  child.SetParent(nullptr);
  ExpectNear(child.transform.position(), {5, 4, 0});
  ExpectNear(child.transform.lossyScale(), {2, 2, 2});
}

// The world matrix worked out afresh from the local values, with no kept results.
Mat4 FreshWorld(const GameObject& go) {
  const Transform& t = go.transform;
  // Applied right to left: scale, then rotation, then translation. Parents are multiplied on the
  // left, up to the root.
  const Mat4 local = glm::translate(Mat4(1.f), t.localPosition()) *
                     glm::mat4_cast(t.localRotation()) * glm::scale(Mat4(1.f), t.localScale());
  return go.parent() ? FreshWorld(*go.parent()) * local : local;
}

TEST(TransformTest, AKeptWorldMatrixFollowsEveryWriteAboveIt) {
  World world;
  GameObject& root = world.CreateObject("root");
  GameObject& mid = world.CreateObject("mid", &root);
  GameObject& leaf = world.CreateObject("leaf", &mid);
  GameObject& other = world.CreateObject("other");
  other.transform.SetPosition({-3.f, 1.f, 2.f});
  leaf.transform.SetLocalPosition({0.f, 0.f, 1.f});

  struct Write {
    const char* what;
    std::function<void()> apply;
  };
  // Each write starts from the state the previous one left. The move to another parent, for
  // example, has to come before the old root moves, or that step would not show that the link
  // upwards is cut.
  const std::vector<Write> writes = {
      {"root moves", [&] { root.transform.SetPosition(Vec3(4.f, 0.f, 0.f)); }},
      {"mid turns", [&] { mid.transform.SetLocalEulerAngles(Vec3(0.f, 90.f, 0.f)); }},
      {"root grows", [&] { root.transform.SetLocalScale(Vec3(2.f)); }},
      {"leaf moves", [&] { leaf.transform.SetLocalPosition(Vec3(1.f, 0.f, 0.f)); }},
      {"mid moves to another parent", [&] { mid.SetParent(&other, false); }},
      {"the old root moves (no longer above)", [&] { root.transform.SetPosition(Vec3(9.f)); }},
      {"the new parent turns", [&] { other.transform.SetEulerAngles(Vec3(0.f, -45.f, 10.f)); }},
      {"mid leaves its parent keeping its pose", [&] { mid.SetParent(nullptr); }},
  };

  for (const Write& w : writes) {
    SCOPED_TRACE(w.what);
    (void)leaf.transform.localToWorld();  // kept from before the write
    w.apply();
    const Mat4 kept = leaf.transform.localToWorld(), fresh = FreshWorld(leaf);
    // Compares the x, y and z of all four columns; the last column is the position, which
    // position() must also answer.
    for (int c = 0; c < 4; ++c) ExpectNear(Vec3(kept[c]), Vec3(fresh[c]));
    ExpectNear(leaf.transform.position(), Vec3(fresh[3]));
  }
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
  World world;
  GameObject& go = world.CreateObject("cop");
  go.transform.SetPosition({1, 0, 1});
  // The target lies at (0, 0, -5) from the object, so forward becomes (0, 0, -1).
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
  // A zero vector has no direction; the answer is exactly 0, not NaN.
  EXPECT_EQ(Angle(kVecZero, kVecForward), 0.f);
  // The short way round: from 350 to 10 is 20 forwards, not 340 back.
  EXPECT_NEAR(DeltaAngle(350.f, 10.f), 20.f, 1e-4f);
  EXPECT_NEAR(DeltaAngle(10.f, 350.f), -20.f, 1e-4f);
}

}  // namespace
}  // namespace pursuit
