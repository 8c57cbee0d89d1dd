// The animation components move, turn, scale and recolour their objects over
// time as scene content expects: their values at given moments, their loops,
// their one-axis rule and the jitter that puts copies out of step.
#include <gtest/gtest.h>

#include "components/anim_mover.h"
#include "components/anim_randomizer.h"
#include "components/anim_rotator.h"
#include "components/anim_scale.h"
#include "components/mover.h"
#include "components/rotator.h"
#include "engine/core/world.h"
#include "tween_world.h"

namespace pursuit {
namespace {

// Runs the animation components on a seeded world with fixed 0.01 s frames, so each run sees the
// same random values. A test adds a component, changes its settings before the first frame, runs
// for a known time and compares the transform with the value expected then. Run times go a little
// past a tween's duration, so the end value has been reached whatever the rounding of the frames.
// Jitter is switched off or overwritten wherever an exact moment matters.
class AnimWorld : public TweenWorld {
 protected:
  AnimWorld() : TweenWorld(3) {}
};

TEST_F(AnimWorld, AMoverSlidesOnlyItsChosenAxisAndNoneForAnUnknownAxis) {
  struct Case {
    int axis;
    Vec3 expected;  // after the whole 2 s slide to 6
  };
  // The start differs on each axis (0, 1, 2), so a slide along the wrong one cannot pass by
  // chance. Axes 3 and -1 must leave all three coordinates alone.
  for (const Case c : {Case{0, {6.f, 1.f, 2.f}}, Case{1, {0.f, 6.f, 2.f}}, Case{2, {0.f, 1.f, 6.f}},
                       Case{3, {0.f, 1.f, 2.f}}, Case{-1, {0.f, 1.f, 2.f}}}) {
    GameObject& go = world.CreateObject("Door");
    go.transform.SetLocalPosition({0.f, 1.f, 2.f});
    auto& mover = go.AddComponent<AnimMover>();
    mover.chosenAxis = c.axis;
    mover.targetCoordinate = 6.f;
    mover.settings.duration = 2.f;
    mover.settings.randomSeed = false;
    mover.settings.loopCount = 1;
    Run(1.0);
    if (c.axis >= 0 && c.axis <= 2) {
      // Halfway is the start plus half the way to 6: 3 for axis 0, 3.5 for axis 1 and 4 for axis
      // 2. The tolerance covers a few frames, each worth about 0.03 units.
      EXPECT_NEAR(go.transform.localPosition()[c.axis],
                  (c.axis == 0   ? 0.f
                   : c.axis == 1 ? 1.f
                                 : 2.f) +
                      (6.f - (c.axis == 0   ? 0.f
                              : c.axis == 1 ? 1.f
                                            : 2.f)) *
                          0.5f,
                  0.1f)
          << "halfway, axis " << c.axis;
    }
    Run(1.5);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(go.transform.localPosition()[i], c.expected[i], 1e-3f) << c.axis;
    world.Destroy(&go);
  }
}

TEST_F(AnimWorld, AMoverWaitingForItsSetPieceStaysPutUntilPlayedAndGoesBackWhenPlayedBackwards) {
  GameObject& go = world.CreateObject("Spear");
  auto& mover = go.AddComponent<AnimMover>();
  mover.chosenAxis = AnimMover::Y;
  mover.targetCoordinate = 3.f;
  mover.settings.duration = 0.5f;
  mover.settings.randomSeed = false;
  mover.settings.loopCount = 1;
  // The tween has to outlive its end, or the backward and repeated plays below would have nothing
  // left to run.
  mover.settings.autoKill = false;
  mover.startPaused = true;
  // Twice the duration, so a slide that ignored the pause would already have arrived.
  Run(1.0);
  EXPECT_FLOAT_EQ(go.transform.localPosition().y, 0.f);
  mover.Play();
  Run(0.6);
  EXPECT_NEAR(go.transform.localPosition().y, 3.f, 1e-3f);
  mover.PlayBackwards();
  Run(0.6);
  EXPECT_NEAR(go.transform.localPosition().y, 0.f, 1e-3f);
  mover.Play();  // a finished slide can run again
  Run(0.6);
  EXPECT_NEAR(go.transform.localPosition().y, 3.f, 1e-3f);
}

TEST_F(AnimWorld, AMoverDoneWithDestroyWhenDoneTakesItsObjectAway) {
  GameObject& go = world.CreateObject("Missile");
  auto& mover = go.AddComponent<AnimMover>();
  mover.targetCoordinate = 10.f;
  mover.settings.duration = 0.3f;
  mover.settings.loopCount = 1;
  mover.destroyWhenDone = true;
  // Take the id now: the reference is no longer valid once the mover has destroyed its object.
  const ObjectId id = go.id();
  Run(0.5);
  EXPECT_EQ(world.Resolve(id), nullptr);
}

TEST_F(AnimWorld, DurationJitterStaysWithinFourPercentAndDiffersBetweenCopies) {
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 40; ++i) {
    GameObject& go = world.CreateObject("Sign");
    auto& mover = go.AddComponent<AnimMover>();
    // Read without running a frame, so the jitter must already be applied when the component is
    // added. Four percent of 8 s allows 7.68 to 8.32.
    lo = std::min(lo, mover.settings.duration);
    hi = std::max(hi, mover.settings.duration);
  }
  EXPECT_GE(lo, 8.f * 0.96f);
  EXPECT_LE(hi, 8.f * 1.04f);
  // Guards against one shared offset, which would pass both limits but keep the copies in step.
  EXPECT_GT(hi - lo, 0.05f);
}

TEST_F(AnimWorld, ARandomizerShiftsMoversAndOnlyTheNonZeroAnglesOfRotators) {
  GameObject& tmpl = world.CreateTemplate("Boat");
  auto& mover = tmpl.AddComponent<AnimMover>();
  // With the component's own jitter off, the randomizer's seed is the only thing that can move the
  // copy's duration away from 8.
  mover.settings.randomSeed = false;
  auto& rot = tmpl.AddComponent<AnimRotator>();
  rot.settings.randomSeed = false;
  rot.z = 12.f;
  auto& randomizer = tmpl.AddComponent<AnimRandomizer>();
  // These point at the template's components, yet the checks read the copy's, so the references
  // must follow the copy when it is made.
  randomizer.movers.emplace_back(&mover);
  randomizer.rotators.emplace_back(&rot);
  GameObject* copy = world.Instantiate(tmpl);
  const auto* r = copy->GetComponent<AnimRandomizer>();
  const float seed = r->randomSeed;
  EXPECT_LE(std::abs(seed), 0.4f);
  EXPECT_FLOAT_EQ(copy->GetComponent<AnimMover>()->settings.duration, 8.f + seed);
  const auto* copyRot = copy->GetComponent<AnimRotator>();
  EXPECT_FLOAT_EQ(copyRot->settings.duration, 5.f + seed);
  EXPECT_FLOAT_EQ(copyRot->z, 12.f + seed);
  // An angle of zero stays zero; adding the seed to it would start a turn about an axis meant to
  // be still.
  EXPECT_FLOAT_EQ(copyRot->x, 0.f);
  EXPECT_FLOAT_EQ(copyRot->y, 0.f);
}

TEST_F(AnimWorld, APulseAndATurntableKeepGoingInTheStoppedMenus) {
  GameObject& badge = world.CreateObject("Badge");
  auto& pulse = badge.AddComponent<AnimScale>();
  pulse.duration = 1.f;
  GameObject& table = world.CreateObject("Turntable");
  table.AddComponent<Rotator>();
  GameObject& cloud = world.CreateObject("Cloud");
  cloud.AddComponent<Mover>();
  world.time().SetTimeScale(0.f);
  Run(0.5);
  // Halfway through the 1 s pulse the scale has grown by a tenth. The turntable's 45 degrees in
  // the same half second mean 90 degrees a second.
  EXPECT_NEAR(badge.transform.localScale().x, 1.1f, 0.02f);
  EXPECT_NEAR(SignedAngle(kVecForward, table.transform.forward(), kVecUp), 45.f, 1.f);
  EXPECT_FLOAT_EQ(cloud.transform.position().z, 0.f) << "a mover runs on game time";
  world.time().SetTimeScale(1.f);
  Run(0.5);
  // Only the half second after the clock restarts counts: 20 units, or 40 a second.
  EXPECT_NEAR(cloud.transform.position().z, 20.f, 0.5f);
}

}  // namespace
}  // namespace pursuit
