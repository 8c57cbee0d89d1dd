// The weapon objects on their own in the small effects world: fire that
// spreads from a flame and wrecks 0.9 s later, once per object, and leaves
// other layers alone; the laser's kill zones along the car's way; the two
// rings' radius over time, the electric ring's strike on a pursuer crossing
// its edge, and both rings gone at game over.
#include "effects/blasts.h"
#include "effects/fire_manager.h"
#include "effects/laser.h"
#include "effects/rings.h"
#include "effects_fixture.h"
#include "world/remove_anim.h"

namespace pursuit::testing {
namespace {

class WeaponEffects : public EffectsFixture {
 public:
  GameObject* Copy(ObjectRef PoolManager::*field, Vec3 at) {
    const GameObject* t = (PoolManager::Instance()->*field).get();
    GameObject* go = world.Instantiate(*t, at, kQuatIdentity);
    go->SetActive(true);
    return go;
  }
};

TEST_F(WeaponEffects, FireWrecksABurningPursuerOnceAfterItsTimeAndLeavesOtherLayersAlone) {
  MakeRing(2, 10.f);
  FireManager& fires = *FireManager::Instance();
  GameObject& pursuer = *ring[0].get();
  GameObject& rubble = world.CreateObject("Rubble");
  rubble.SetLayer(kWreckLayer);
  fires.SetObjectAfire(pursuer);
  fires.SetObjectAfire(rubble);
  Seconds(0.5f);
  // Touched again while it burns: still one fire, one wreck.
  fires.SetObjectAfire(pursuer);
  EXPECT_EQ(fires.burningObjects.size(), 2u);
  EXPECT_TRUE(pursuer.activeInHierarchy());
  Seconds(0.5f);
  EXPECT_FALSE(pursuer.activeInHierarchy()) << "wrecked 0.9 s after it caught fire";
  EXPECT_TRUE(ring[1]->activeInHierarchy());
  EXPECT_TRUE(rubble.activeInHierarchy());
  EXPECT_TRUE(fires.burningObjects.empty());
  EXPECT_EQ(gm()->getCarCrashCount(), 1);
}

TEST_F(WeaponEffects, AFlameSpreadsFireToWhatItTouchesButNotToTheCar) {
  MakeRing(1, 9.f);  // straight ahead of the car
  GameObject* flamer = Copy(&PoolManager::flamer, car->transform.position());
  ASSERT_NE(flamer, nullptr);
  Seconds(0.4f);
  FireManager& fires = *FireManager::Instance();
  EXPECT_TRUE(fires.isBurning(*ring[0].get()));
  EXPECT_FALSE(fires.isBurning(*car));
  Seconds(1.f);
  EXPECT_EQ(Standing(), 0);
  EXPECT_TRUE(car->activeInHierarchy());
  // The flamer ends by itself and the flames go back to their pool.
  Seconds(4.f);
  EXPECT_TRUE(world.FindObjectsOfType<Flamethrower>().empty());
  EXPECT_EQ(fires.pooledProjectile.freeCount(), fires.pooledCount);
}

TEST_F(WeaponEffects, TheLaserTrailWrecksWhatCrossesItBehindTheCar) {
  GameObject* laser = Copy(&PoolManager::laser, car->transform.position());
  ASSERT_NE(laser, nullptr);
  // The car drives 20 units along +x while the pieces drop.
  for (int i = 0; i < 60; ++i) {
    car->transform.SetPosition({static_cast<float>(i) / 3.f, 0.f, 0.f});
    Frame();
  }
  // Pursuers now driven onto the trail behind the car and one well off it.
  MakeRing(0, 0.f);
  for (Vec3 at : {Vec3{5.f, 0.f, 1.f}, Vec3{12.f, 0.f, -1.f}, Vec3{10.f, 0.f, 15.f}}) {
    GameObject& p = MakeCar("Pursuer", kPursuerLayer, at);
    ring.emplace_back(&p);
  }
  Seconds(0.3f);
  EXPECT_FALSE(ring[0]->activeInHierarchy());
  EXPECT_FALSE(ring[1]->activeInHierarchy());
  EXPECT_TRUE(ring[2]->activeInHierarchy()) << "15 units off the trail";
  // Every part ends by itself: the pieces, the line and the collapsed beam.
  Seconds(4.f);
  EXPECT_TRUE(world.FindObjectsOfType<LaserTail>().empty());
  EXPECT_TRUE(world.FindObjectsOfType<LaserTailLine>().empty());
  EXPECT_TRUE(world.FindObjectsOfType<LaserScaler>().empty());
  EXPECT_TRUE(world.FindObjectsOfType<ManualCollision>().empty());
}

TEST_F(WeaponEffects, TheElectricRingClosesInOnTheCarAndStrikesAPursuerCrossingIt) {
  MakeRing(1, 30.f);
  GameObject* electro = Copy(&PoolManager::electro, {0.f, 0.f, 0.f});
  Border* border = electro->GetComponentInChildren<Border>();
  ASSERT_NE(border, nullptr);
  struct Mark {
    float at;      // seconds after it appears
    float radius;  // 50 - 8 per second
  };
  float done = 0.f;
  for (const Mark m : {Mark{1.f, 42.f}, Mark{2.f, 34.f}, Mark{4.f, 18.f}}) {
    Seconds(m.at - done);
    done = m.at;
    EXPECT_NEAR(border->dynamicRadius, m.radius, 0.5f);
  }
  EXPECT_FALSE(ring[0]->activeInHierarchy()) << "the edge passed it at about 2.5 s";
  Seconds(2.f);
  EXPECT_TRUE(world.FindObjectsOfType<Border>().empty()) << "gone at 6 units";
}

TEST_F(WeaponEffects, TheCircleGrowsTo75UnitsWreckingWhatItReachesAndEnds) {
  MakeRing(4, 70.f);
  GameObject* circle = Copy(&PoolManager::circle, car->transform.position());
  BombCircleWave* wave = circle->GetComponent<BombCircleWave>();
  ASSERT_NE(wave, nullptr);
  Seconds(0.3f);
  EXPECT_NEAR(wave->dynamicRadius, 10.f + 100.f * 0.3f, 3.f);
  EXPECT_EQ(Standing(), 4);
  Seconds(0.5f);
  EXPECT_EQ(Standing(), 0);
  EXPECT_TRUE(world.FindObjectsOfType<BombCircleWave>().empty());
}

TEST_F(WeaponEffects, BothRingsVanishAtGameOver) {
  GameObject* electro = Copy(&PoolManager::electro, {0.f, 0.f, 0.f});
  Copy(&PoolManager::circle, car->transform.position());
  ASSERT_NE(electro, nullptr);
  Frame();
  gm()->GameOver();
  Frames(3);
  EXPECT_TRUE(world.FindObjectsOfType<Border>().empty());
  EXPECT_TRUE(world.FindObjectsOfType<BombCircleWave>().empty());
}

}  // namespace
}  // namespace pursuit::testing
