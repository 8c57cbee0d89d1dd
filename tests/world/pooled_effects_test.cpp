// Every pooled effect shows something, ends by itself after its lifetime in
// game time and so returns to its pool; at time scale 0 it waits; a reused copy
// starts its particles and debris afresh.
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "world/effects/debris_boxes.h"
#include "world/pillar.h"
#include "world/pool_fixture.h"
#include "world/pooled_particle_helper.h"

namespace pursuit::testing {
namespace {

using PooledEffects = PoolWorld;

// Searches the children as well, so an effect drawn only by a child object still counts as
// showing.
bool DrawsSomething(const GameObject& go) {
  std::vector<Renderer*> renderers;
  go.GetComponentsInChildren(renderers);
  for (Renderer* r : renderers) {
    Bounds b;
    // Being enabled is not enough: a renderer for which WorldBounds reports no bounds is passed
    // over.
    if (r->enabled() && r->WorldBounds(b)) return true;
  }
  return false;
}

TEST_F(PooledEffects, EachEffectShowsThenReturnsToItsPoolAfterItsDelay) {
  Boot();
  for (const char* name : kPoolNames) {
    SCOPED_TRACE(name);
    GameObject* go = pools().RespawnPooled(name, {10, 0, -4});
    ASSERT_NE(go, nullptr);
    // Each ends itself after its delay; the pillar by its own rise, stand and sink.
    const DestroyDelayCS* end = go->GetComponent<DestroyDelayCS>();
    const bool pillar = go->GetComponent<Pillar>() != nullptr;
    ASSERT_TRUE(end || pillar);
    // A pillar without a DestroyDelayCS is timed by the sum of its three phases.
    const double delay =
        end ? end->delay : Pillar::kRiseSeconds + Pillar::kStandSeconds + Pillar::kSinkSeconds;
    // Read before the first frame, so the two frames run ahead of the drawing check count towards
    // the lifetime. The 30 s cap on the wait makes an effect that never ends fail instead of
    // hanging the test.
    const double started = world.time().time();
    Frame();
    Frame();
    EXPECT_TRUE(DrawsSomething(*go));
    while (go->activeSelf() && world.time().time() - started < 30.0) Frame();
    const double lasted = world.time().time() - started;
    EXPECT_FALSE(go->activeSelf());
    // The end is only noticed between frames, so the measured time may be off by one frame of a
    // 60th of a second.
    EXPECT_NEAR(lasted, delay, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(Busy(name), 0);
  }
}

TEST_F(PooledEffects, AtTimeScaleZeroEffectsWaitAndCarryOnAfter) {
  Boot();
  for (const char* name : kPoolNames) pools().RespawnPooled(name, {0, 0, 0});
  world.time().SetTimeScale(0.f);
  // Run counts unscaled seconds, so 20 s pass here while game time stands still.
  Run(20.0);
  for (const char* name : kPoolNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Busy(name), 1);
  }
  world.time().SetTimeScale(1.f);
  // This is enough only while every pooled effect lasts less than 3 s; a longer one added to
  // kPoolNames needs a longer run.
  Run(3.0);
  for (const char* name : kPoolNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Busy(name), 0);
  }
}

TEST_F(PooledEffects, SlowMotionStretchesTheLifetime) {
  Boot();
  GameObject* go = pools().RespawnPooled("explosionMedium", {0, 0, 0});
  const float delay = go->GetComponent<DestroyDelayCS>()->delay;
  world.time().SetTimeScale(0.5f);
  // At half speed a delay of 1 s takes 2 s of running. The first look comes at 1.9 s, with 0.05 s
  // of game time left, and the second at 2.1 s, just past the end.
  Run(delay * 2.0 - 0.1);
  EXPECT_TRUE(go->activeSelf());
  Run(0.2);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(PooledEffects, AReusedCopyStartsItsParticlesAndDebrisAfresh) {
  Boot();
  // Takes a copy, runs one frame and lists the particle count of each system, with the debris
  // count last. Both uses are read at the same age, so equal lists mean an equal start.
  auto firstUse = [&] {
    GameObject* go = pools().RespawnPooled("explosionMedium", {0, 0, 0});
    Frame();
    std::vector<int> counts;
    for (ParticleSystem* ps : go->GetComponents<ParticleSystem>()) {
      counts.push_back(ps->particleCount());
    }
    counts.push_back(go->GetComponent<DebrisBoxes>()->pieceCount());
    return std::pair{go, counts};
  };
  auto [go, before] = firstUse();
  // Cut short in mid-blast, with particles still flying.
  Run(0.2);
  // Without live particles here, the check for cleared systems below would pass without proving
  // anything.
  ASSERT_GT(go->GetComponents<ParticleSystem>()[0]->particleCount(), 0);
  go->SetActive(false);
  for (ParticleSystem* ps : go->GetComponents<ParticleSystem>()) {
    EXPECT_EQ(ps->particleCount(), 0) << "cleared on the way back";
  }
  auto [again, after] = firstUse();
  // The comparison of counts says something about reuse only if the pool hands out the very same
  // copy.
  EXPECT_EQ(again, go);
  EXPECT_EQ(after, before);
  // Two lists of zeros would also be equal, so the first particle system or the debris must have
  // something to show.
  EXPECT_GT(after.front() + after.back(), 0);
}

TEST_F(PooledEffects, ADeactivatedEffectDoesNotEndItsNextUseEarly) {
  Boot();
  GameObject* go = pools().RespawnPooled("fire", {0, 0, 0});
  const float delay = go->GetComponent<DestroyDelayCS>()->delay;
  // With a delay of 1 s, the first use is cut at 0.8 s and would have ended at 1.0 s. The second
  // starts at 0.8 s and is due at 1.8 s, so it must be alive at 1.3 s and gone at 1.9 s.
  Run(delay * 0.8);
  pools().Reset();
  ASSERT_EQ(pools().RespawnPooled("fire", {0, 0, 0}), go);
  Run(delay * 0.5);
  EXPECT_TRUE(go->activeSelf()) << "the first use's end was cancelled";
  Run(delay * 0.6);
  EXPECT_FALSE(go->activeSelf());
}

// DestroyDelayCS on a plain object, as other effects use it.
class DelayEnd : public PoolWorld {
 protected:
  // Returns the object inactive with its fields already set; the test starts the delay by
  // activating it.
  DestroyDelayCS& Make(float delay, bool randomize, bool manual) {
    GameObject& go = world.CreateObject("fx");
    go.SetActive(false);
    auto& d = go.AddComponent<DestroyDelayCS>();
    d.delay = delay;
    d.randomize = randomize;
    d.manualTrigger = manual;
    return d;
  }
};

TEST_F(DelayEnd, RandomizedDelaysDriftWithinAFifthOfTheLastOne) {
  DestroyDelayCS& d = Make(1.f, true, false);
  float previous = d.delay;
  bool moved = false;
  for (int use = 0; use < 20; ++use) {
    d.gameObject().SetActive(true);
    // The bound is taken from the previous delay, not the first one, so the drift can add up: 1.0
    // may become 1.2, and 1.2 may then become 1.44.
    EXPECT_LE(std::abs(d.delay - previous), previous / 5.f + 1e-5f);
    // A delay that never changed would also stay within the bound, so at least one change is
    // required over the 20 uses.
    moved = moved || d.delay != previous;
    const double start = world.time().time();
    while (d.gameObject().activeSelf()) Frame();
    EXPECT_NEAR(world.time().time() - start, d.delay, 1.0 / 60.0 + 1e-6);
    previous = d.delay;
  }
  EXPECT_TRUE(moved);
}

TEST_F(DelayEnd, AManualOneWaitsForItsTrigger) {
  DestroyDelayCS& d = Make(0.5f, false, true);
  d.gameObject().SetActive(true);
  Run(2.0);
  EXPECT_TRUE(d.gameObject().activeSelf());
  d.TriggerDelay();
  // The delay counts from the trigger, not from activation: 0.45 s is short of 0.5 s, and the next
  // 0.1 s passes it.
  Run(0.45);
  EXPECT_TRUE(d.gameObject().activeSelf());
  Run(0.1);
  EXPECT_FALSE(d.gameObject().activeSelf());
}

}  // namespace
}  // namespace pursuit::testing
