// The pillars powerup's pillar, from its pool: it rises with its collider off,
// so the car it was placed under is not shoved down through the ground (an
// hour of play found a run that never ended with the car sunk below the
// stage), stands solid for its moment, sinks and returns to its pool.
#include "world/pillar.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "world/collision_layers.h"
#include "world/pool_fixture.h"

namespace pursuit::testing {
namespace {

class PillarTest : public PoolWorld {
 protected:
  PillarTest() { world.AddSystem<PhysicsWorld>(); }

  // Whether a ray straight down from 10 units up meets the pillar before the ground.
  bool Solid(const GameObject& pillar) {
    RaycastHit hit;
    PhysicsWorld* physics = PhysicsWorld::Of(world);
    const Vec3 at = pillar.transform.position();
    return physics->Raycast(at + Vec3{0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit, 20.f) &&
           hit.gameObject && hit.gameObject->parent() == &pillar;
  }
  float PartHeight(const GameObject& pillar) {
    return pillar.GetComponent<Pillar>()->target->transform.localPosition().y;
  }
};

TEST_F(PillarTest, RisesWithoutColliderStandsSolidThenSinksBackToItsPool) {
  Boot();
  GameObject* pillar = pools().RespawnPooled("pillar", {4.f, 0.f, 2.f});
  ASSERT_NE(pillar, nullptr);
  Frame();
  EXPECT_FALSE(Solid(*pillar)) << "a car standing where it appears is not pushed";
  EXPECT_LT(PartHeight(*pillar), -5.f) << "it starts below the ground";
  Run(0.5);
  EXPECT_FALSE(Solid(*pillar)) << "still rising";
  EXPECT_GT(PartHeight(*pillar), -1.f);
  Run(0.2);
  EXPECT_TRUE(Solid(*pillar)) << "standing in the pursuers' way";
  EXPECT_FLOAT_EQ(PartHeight(*pillar), 0.f);
  Run(0.5);
  EXPECT_FALSE(Solid(*pillar)) << "sinking";
  Run(0.6);
  EXPECT_FALSE(pillar->activeSelf()) << "back in its pool after about 1.6 s";
  EXPECT_EQ(Busy("pillar"), 0);

  // Reused: it starts sunk and without its collider again.
  GameObject* again = pools().RespawnPooled("pillar", {0.f, 0.f, 0.f});
  ASSERT_EQ(again, pillar);
  Frame();
  EXPECT_FALSE(Solid(*again));
  EXPECT_LT(PartHeight(*again), -5.f);
}

TEST_F(PillarTest, ACarStillWherePillarRoseKeepsItAGhost) {
  Boot();
  // A pinned car: a body on the car's layer that stays where the pillar appears.
  GameObject& car = world.CreateObject("Car");
  car.SetLayer(kPlayerLayer);
  car.transform.SetPosition({0.f, 0.5f, 0.f});
  car.AddComponent<BoxCollider>().size = {1.8f, 1.f, 3.6f};
  GameObject* pillar = pools().RespawnPooled("pillar", {0.f, 0.f, 0.f});
  ASSERT_NE(pillar, nullptr);
  Run(0.8);
  EXPECT_FALSE(pillar->GetComponent<Pillar>()->colli->enabled()) << "it would shove the car down";
  // The car drives off: the pillar stands solid for the rest of its time.
  car.transform.SetPosition({0.f, 0.5f, 12.f});
  Run(0.1);
  EXPECT_TRUE(Solid(*pillar));
}

TEST_F(PillarTest, DeathAnimSinksAStandingPillarAtOnce) {
  Boot();
  GameObject* pillar = pools().RespawnPooled("pillar", {0.f, 0.f, 0.f});
  ASSERT_NE(pillar, nullptr);
  Run(0.7);
  ASSERT_TRUE(pillar->GetComponent<Pillar>()->standing());
  pillar->GetComponent<Pillar>()->DoDeathAnim();
  Frame();
  EXPECT_FALSE(Solid(*pillar));
  Run(0.65);
  EXPECT_FALSE(pillar->activeSelf());
}

}  // namespace
}  // namespace pursuit::testing
