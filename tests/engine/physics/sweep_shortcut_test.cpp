// A sphere cast for a layer with few bodies tries each of them instead of
// walking Bullet's tree; it must give Bullet's own answer every time, also
// after bodies change layer, leave the world or come back.
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/collider.h"
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

constexpr int kCarLayer = 9, kCloneLayer = 19;

class SweepShortcutTest : public PhysicsTest {
 protected:
  GameObject* car = nullptr;
  GameObject* crate = nullptr;

  void SetUp() override {
    Ground();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spot(-20.f, 20.f), size(0.5f, 3.f);
    // Scenery on the default layer, which the sweeps below leave out.
    for (int i = 0; i < 40; ++i) {
      StaticBox("wall" + std::to_string(i), {spot(rng), 1.f, spot(rng)},
                {size(rng), 2.f, size(rng)});
    }
    // The few bodies on the swept layers: a car of two boxes, a loose box, a
    // trigger, a sphere on the clones' layer.
    car = &Box("car", {3.f, 0.6f, 4.f}, {1.8f, 0.8f, 4.f}, kCarLayer, 1000.f);
    GameObject& cabin = world.CreateObject("cabin");
    cabin.SetLayer(kCarLayer);
    cabin.SetParent(car, false);
    cabin.transform.SetLocalPosition({0.f, 0.7f, -0.4f});
    cabin.AddComponent<BoxCollider>().size = {1.6f, 0.6f, 2.f};
    car->transform.SetRotation(glm::angleAxis(glm::radians(30.f), kVecUp));
    crate = &Box("crate", {-6.f, 0.5f, -3.f}, kVecOne, kCarLayer);
    StaticBox("zone", {8.f, 1.f, -8.f}, {4.f, 2.f, 4.f}, kCarLayer, /*trigger=*/true);
    GameObject& clone = world.CreateObject("clone");
    clone.SetLayer(kCloneLayer);
    clone.transform.SetPosition({-10.f, 1.f, 10.f});
    clone.AddComponent<SphereCollider>().radius = 1.5f;
    Step(10);
  }

  // Both ways for many sweeps across the scene; returns how many hit.
  int CompareSweeps(uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> spot(-25.f, 25.f), lift(0.3f, 2.5f), angle(0.f, 6.2832f),
        radius(0.2f, 5.f), reach(2.f, 40.f);
    const LayerMask masks[] = {LayerBit(kCarLayer), LayerBit(kCarLayer) | LayerBit(kCloneLayer)};
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
      const Vec3 from{spot(rng), lift(rng), spot(rng)};
      const float a = angle(rng);
      const Vec3 dir{std::sin(a), 0.1f * std::cos(3.f * a), std::cos(a)};
      const float r = radius(rng), far = reach(rng);
      const LayerMask mask = masks[i % 2];
      const QueryTriggers triggers = (i / 2) % 2 ? QueryTriggers::Collide : QueryTriggers::Ignore;

      RaycastHit direct, searched;
      physics.sweepFewDirectly = true;
      const bool hitDirect = physics.SphereCast(from, r, dir, direct, far, mask, triggers);
      physics.sweepFewDirectly = false;
      const bool hitSearched = physics.SphereCast(from, r, dir, searched, far, mask, triggers);
      physics.sweepFewDirectly = true;

      SCOPED_TRACE("sweep " + std::to_string(i));
      EXPECT_EQ(hitDirect, hitSearched);
      if (!hitDirect || !hitSearched) continue;
      ++hits;
      EXPECT_EQ(direct.collider, searched.collider);
      EXPECT_FLOAT_EQ(direct.distance, searched.distance);
      EXPECT_NEAR(glm::distance(direct.point, searched.point), 0.f, 1e-4f);
      EXPECT_NEAR(glm::distance(direct.normal, searched.normal), 0.f, 1e-4f);
    }
    return hits;
  }
};

TEST_F(SweepShortcutTest, SweepsOfFewBodiesMatchBulletsSearch) {
  ASSERT_EQ(physics.bodyCountOnLayer(kCarLayer), 3u) << "car (two boxes, one body), crate, zone";
  ASSERT_EQ(physics.bodyCountOnLayer(kCloneLayer), 1u);
  EXPECT_GT(CompareSweeps(1), 40) << "too few sweeps hit to show anything";
}

TEST_F(SweepShortcutTest, BodiesChangingLayerLeavingAndComingBackAreFollowed) {
  const size_t walls = physics.bodyCountOnLayer(0);
  GameObject& wall = *world.Find("wall3");
  wall.SetLayer(kCarLayer);
  Step();
  EXPECT_EQ(physics.bodyCountOnLayer(0), walls - 1);
  EXPECT_EQ(physics.bodyCountOnLayer(kCarLayer), 4u);
  EXPECT_GT(CompareSweeps(2), 40);

  crate->SetActive(false);
  world.Destroy(car);
  Step();
  EXPECT_EQ(physics.bodyCountOnLayer(kCarLayer), 2u) << "the wall and the zone are left";
  EXPECT_GT(CompareSweeps(3), 20);

  crate->SetActive(true);
  Step();
  EXPECT_EQ(physics.bodyCountOnLayer(kCarLayer), 3u);
  EXPECT_GT(CompareSweeps(4), 20);
}

}  // namespace
}  // namespace pursuit::testing
