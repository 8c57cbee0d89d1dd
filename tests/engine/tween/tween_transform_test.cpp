// The transform, rotation and colour tweens: what they write and which way they turn.
#include <gtest/gtest.h>

#include "engine/tween/tween_fixture.h"

namespace pursuit::testing {
namespace {

using TweenTransforms = TweenWorld;

void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Same rotation, whichever quaternion sign.
void ExpectSameRotation(Quat a, Quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-4f); }

// The y tween may write y alone. It runs from 0 to 8 in one second, while x and z belong to
// whoever sets them.
TEST_F(TweenTransforms, OneAxisMoveLeavesTheOtherAxesToOthers) {
  GameObject& go = world.CreateObject("mover");
  go.transform.SetLocalPosition({1.f, 0.f, 2.f});
  Tweens::LocalMoveY(go.transform, 8.f, 1.f);
  Run(0.5);
  // Half-way, x and z get new values and y is handed back as the tween left it. A tween that had
  // stored the whole start position would bring back 1 and 2 at the end.
  go.transform.SetLocalPosition({5.f, go.transform.localPosition().y, 6.f});
  Run(0.5);
  EXPECT_EQ(go.transform.localPosition(), Vec3(5.f, 8.f, 6.f));
}

TEST_F(TweenTransforms, AnAxisOutsideXYZMakesNoTween) {
  GameObject& go = world.CreateObject("mover");
  // The axes are 0, 1 and 2, so 3 and -1 are the nearest values outside on either side, one tried
  // on the local move and one on the world move.
  EXPECT_FALSE(Tweens::LocalMoveAxis(go.transform, 3, 10.f, 1.f).IsActive());
  EXPECT_FALSE(Tweens::MoveAxis(go.transform, -1, 10.f, 1.f).IsActive());
  // Runs for the full duration, so a tween made by mistake would have had time to show in the
  // position.
  Run(1.0);
  EXPECT_EQ(go.transform.localPosition(), kVecZero);
}

TEST_F(TweenTransforms, MoveReachesTheWorldTargetUnderAMovedParent) {
  GameObject& parent = world.CreateObject("parent");
  parent.transform.SetLocalPosition({10.f, 0.f, 0.f});
  parent.transform.SetLocalEulerAngles({0.f, 90.f, 0.f});
  // The child sits at local zero, so its world start is the parent's place, (10, 0, 0). Half-way
  // to (0, 3, 4) is then (5, 1.5, 2).
  GameObject& child = world.CreateObject("child", &parent);
  Tweens::Move(child.transform, {0.f, 3.f, 4.f}, 1.f);
  Run(0.5);
  ExpectNear(child.transform.position(), Vec3(5.f, 1.5f, 2.f));
  Run(0.5);
  ExpectNear(child.transform.position(), Vec3(0.f, 3.f, 4.f));
  // The parent's quarter turn lays world x along the child's local z axis, so writing local x
  // would move it the wrong way. World y and z have to stay at 3 and 4.
  Tweens::MoveX(child.transform, -2.f, 1.f);
  Run(1.0);
  ExpectNear(child.transform.position(), Vec3(-2.f, 3.f, 4.f));
}

TEST_F(TweenTransforms, ScaleYoyoPulses) {
  GameObject& go = world.CreateObject("pulse");
  // -1 repeats without end, and each swing takes 2 seconds: 1.2 at 2 s, half-way back at 1.1 after
  // 3 s, and 1 again at 4 s.
  Tweens::Scale(go.transform, 1.2f, 2.f).SetLoops(-1, LoopType::Yoyo);
  Run(2.0);
  ExpectNear(go.transform.localScale(), Vec3(1.2f));
  Run(1.0);
  ExpectNear(go.transform.localScale(), Vec3(1.1f));
  Run(1.0);
  ExpectNear(go.transform.localScale(), Vec3(1.f));
}

TEST_F(TweenTransforms, LocalRotateTakesTheShortWayRound) {
  GameObject& go = world.CreateObject("turner");
  // From 350 to 10 degrees is 20 degrees through zero, so half-way is no rotation at all. Plain
  // interpolation of the angles would stand at 180 there.
  go.transform.SetLocalEulerAngles({0.f, 350.f, 0.f});
  Tweens::LocalRotate(go.transform, {0.f, 10.f, 0.f}, 1.f);
  Run(0.5);
  ExpectSameRotation(go.transform.localRotation(), kQuatIdentity);
  Run(0.5);
  ExpectSameRotation(go.transform.localRotation(), QuatFromEuler({0.f, 10.f, 0.f}));
}

TEST_F(TweenTransforms, WiggleToAnAngleAndBack) {
  GameObject& button = world.CreateObject("button");
  Tweens::LocalRotate(button.transform, {0.f, 0.f, 10.f}, 0.25f)
      .SetEase(Ease::InSine)
      .SetLoops(4, LoopType::Yoyo)
      .SetUpdate(TweenUpdate::RealTime);
  // With game time stopped, only a tween on real time can still advance.
  world.time().SetTimeScale(0.f);
  Run(0.25);
  ExpectSameRotation(button.transform.localRotation(), QuatFromEuler({0.f, 0.f, 10.f}));
  Run(0.25);
  ExpectSameRotation(button.transform.localRotation(), kQuatIdentity);
  Run(0.125);  // half-way into the third swing, going out again
  ExpectSameRotation(button.transform.localRotation(),
                     QuatFromEuler({0.f, 0.f, 10.f * EvaluateEase(Ease::InSine, 0.5f)}));
  Run(0.375);  // four swings in all: ends where it started
  ExpectSameRotation(button.transform.localRotation(), kQuatIdentity);
  // A tween with a finite loop count leaves the active list once its last swing is done: 0.25 +
  // 0.25 + 0.125 + 0.375 makes the full second.
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTransforms, IncrementalRotationKeepsTurning) {
  GameObject& rotor = world.CreateObject("rotor");
  Tweens::LocalRotate(rotor.transform, {0.f, 120.f, 0.f}, 1.f).SetLoops(-1, LoopType::Incremental);
  // Each loop starts from where the last one ended: 2.5 loops of 120 degrees make 300.
  Run(2.5);
  ExpectSameRotation(rotor.transform.localRotation(), QuatFromEuler({0.f, 300.f, 0.f}));
}

TEST_F(TweenTransforms, WorldRotateUnderARotatedParent) {
  GameObject& parent = world.CreateObject("parent");
  parent.transform.SetLocalEulerAngles({0.f, 45.f, 0.f});
  GameObject& child = world.CreateObject("child", &parent);
  // The target is a world angle. The child starts at the parent's 45 degrees, passes 90 half-way
  // and ends at 135, which is 90 in its own local terms.
  Tweens::Rotate(child.transform, {0.f, 135.f, 0.f}, 1.f);
  Run(0.5);
  ExpectSameRotation(child.transform.rotation(), QuatFromEuler({0.f, 90.f, 0.f}));
  Run(0.5);
  ExpectSameRotation(child.transform.rotation(), QuatFromEuler({0.f, 135.f, 0.f}));
}

TEST_F(TweenTransforms, QuaternionTweenSlerps) {
  Quat q = kQuatIdentity;
  const Quat target = glm::angleAxis(glm::radians(90.f), kVecUp);
  Tweens::To([&] { return q; }, [&](Quat v) { q = v; }, target, 1.f);
  Run(0.5);
  ExpectSameRotation(q, glm::angleAxis(glm::radians(45.f), kVecUp));
  Run(0.5);
  ExpectSameRotation(q, target);
}

TEST_F(TweenTransforms, IncrementalQuaternionAddsOneTurnPerLoop) {
  Quat q = kQuatIdentity;
  Tweens::To([&] { return q; }, [&](Quat v) { q = v; }, glm::angleAxis(glm::radians(60.f), kVecUp),
             1.f)
      .SetLoops(-1, LoopType::Incremental);
  // Two whole loops and a half of 60 degrees each: 150, well past the single target of 60.
  Run(2.5);
  ExpectSameRotation(q, glm::angleAxis(glm::radians(150.f), kVecUp));
}

TEST_F(TweenTransforms, ColourAndVectorTweens) {
  Vec4 colour(0.f, 1.f, 0.f, 1.f);
  Vec3 offset(0.f);
  Tweens::To([&] { return colour; }, [&](Vec4 c) { colour = c; }, Vec4(1.f, 0.f, 0.f, 0.f), 1.f);
  Tweens::To([&] { return offset; }, [&](Vec3 v) { offset = v; }, Vec3(2.f, 4.f, 6.f), 1.f)
      .SetEase(Ease::InQuad);
  Run(0.5);
  EXPECT_NEAR(colour.x, 0.5f, 1e-5f);
  EXPECT_NEAR(colour.y, 0.5f, 1e-5f);
  EXPECT_NEAR(colour.w, 0.5f, 1e-5f);
  // InQuad squares the time, so at 0.5 the offset has covered a quarter of (2, 4, 6), while the
  // colour beside it is at half.
  ExpectNear(offset, Vec3(0.5f, 1.f, 1.5f));
}

}  // namespace
}  // namespace pursuit::testing
