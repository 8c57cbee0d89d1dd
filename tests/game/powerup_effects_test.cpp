// Every powerup fired in a small world with a ring of pursuers around a car
// standing still: what it does to the pursuers and the car while it runs, and
// that the wear-off gives the car back its layer, skin, size, visibility and
// flags, the normal time and no vignette.
#include <functional>
#include <string>

#include "effects/blasts.h"
#include "effects/fire_manager.h"
#include "effects/rings.h"
#include "effects/tesla_coil.h"
#include "effects_fixture.h"
#include "engine/render/post_effect.h"
#include "vehicles/ai_car_modifier.h"

namespace pursuit::testing {
namespace {

class PowerupEffects : public EffectsFixture {
 public:
  GameManager* manager() { return gm(); }
  World& scene() { return world; }
  int Shrunk() const {
    int n = 0;
    for (const ObjectRef& r : ring) {
      const MyCollision* c = r ? r->GetComponent<MyCollision>() : nullptr;
      n += c && c->isShrunken() ? 1 : 0;
    }
    return n;
  }
  int Dizzy() const {
    int n = 0;
    for (const ObjectRef& r : ring) {
      const CopAI* ai = r ? r->GetComponent<CopAI>() : nullptr;
      n += ai && ai->isDizzy() ? 1 : 0;
    }
    return n;
  }
  int ActiveInPool(const char* name) const {
    const Pooleri* pool = PoolManager::Instance()->pool(name);
    return pool ? static_cast<int>(pool->pooledObj.size()) - pool->freeCount() : 0;
  }
  bool CarShown() const { return car->GetComponent<MeshRenderer>()->enabled(); }
  bool Vignette() { return gm()->cameraPostProcess->profile->vignette.enabled; }
  float CarScale() const { return car->transform.localScale().x; }
  const Material* CarSkin() const {
    return car->GetComponent<MeshRenderer>()->sharedMaterial.get();
  }
};

struct Case {
  int index;
  float ringRadius;  // where the eight pursuers stand
  float after;       // seconds after firing when `check` looks
  std::function<void(PowerupEffects&)> check;
};

using T = PowerupEffects;
const std::vector<Case> kCases = {
    {0, 30.f, 0.5f,
     [](T& t) {  // giant
       EXPECT_NEAR(t.CarScale(), MyCollision::kGiantScale, 1e-4f);
       EXPECT_TRUE(t.car->GetComponent<MyCollision>()->godmode);
     }},
    {1, 12.f, 0.2f, [](T& t) { EXPECT_EQ(t.Standing(), 0); }},  // airstrike
    {2, 12.f, 0.2f, [](T& t) { EXPECT_EQ(t.Standing(), 0); }},  // freeze!
    {3, 12.f, 0.5f, [](T& t) { EXPECT_EQ(t.Standing(), 8); }},  // drone: not here yet
    {4, 12.f, 0.2f, [](T& t) { EXPECT_EQ(t.Shrunk(), 8); }},    // shrink 'em!
    {6, 12.f, 0.2f, [](T& t) { EXPECT_EQ(t.Standing(), 0); }},  // bomb: all within 24
    {7, 30.f, 2.5f,
     [](T& t) {  // oil: six slicks
       EXPECT_EQ(t.scene().FindObjectsOfType<AICarModifier>().size(), 6u);
     }},
    {8, 30.f, 0.3f, [](T& t) { EXPECT_EQ(t.manager()->run().timeMode, TimeMode::bulletTime); }},
    {9, 30.f, 0.5f,
     [](T& t) {  // laser: its pieces drop at the car
       EXPECT_FALSE(t.scene().FindObjectsOfType<ManualCollision>().empty());
     }},
    {10, 30.f, 0.5f,
     [](T& t) {  // amok
       EXPECT_TRUE(t.manager()->isAmok());
       EXPECT_TRUE(t.car->GetComponent<MyCollision>()->godmode);
       EXPECT_NEAR(t.CarScale(), 1.f, 1e-4f);
     }},
    {11, 30.f, 0.5f,
     [](T& t) {  // ghost
       EXPECT_EQ(t.car->layer(), kAirLayer);
       EXPECT_EQ(t.CarSkin(), PoolManager::Instance()->ghostMat.get());
     }},
    {12, 12.f, 0.5f, [](T& t) { EXPECT_EQ(t.Standing(), 0); }},  // grid: 13 units
    {13, 10.f, 2.f,
     [](T& t) {  // flamer: the one ahead
       EXPECT_EQ(t.Standing(), 7);
       EXPECT_FALSE(t.ring[0]->activeInHierarchy());
     }},
    {14, 30.f, 0.5f,
     [](T& t) {  // radar: one arrow per pursuer
       EXPECT_TRUE(t.manager()->isRadar());
       EXPECT_EQ(t.ActiveInPool("radar"), 8);
     }},
    {15, 12.f, 0.5f, [](T& t) { EXPECT_EQ(t.Standing(), 8); }},  // beam: not here yet
    {17, 30.f, 0.3f,
     [](T& t) {  // warp drive
       EXPECT_EQ(t.manager()->run().timeMode, TimeMode::bulletTime);
       EXPECT_TRUE(t.Vignette());
     }},
    {18, 30.f, 0.5f,
     [](T& t) {  // transformer
       EXPECT_TRUE(t.manager()->isTransformer());
       EXPECT_EQ(t.car->layer(), kAirLayer);
       EXPECT_FALSE(t.CarShown());
       ASSERT_NE(t.manager()->helicopterMesh.get(), nullptr);
       EXPECT_GT(t.manager()->getHelicopterPos().y, 1.f) << "it has lifted off";
     }},
    {19, 5.f, 0.5f, [](T& t) { EXPECT_EQ(t.Standing(), 0); }},  // blade: 6.5 units
    {20, 60.f, 4.f,
     [](T& t) { EXPECT_EQ(t.Standing(), 3); }},  // electro: five strikes, out of the ring
    {21, 12.f, 0.2f, [](T& t) { EXPECT_EQ(t.Dizzy(), 8); }},    // poison!
    {22, 60.f, 1.f, [](T& t) { EXPECT_EQ(t.Standing(), 0); }},  // circle: 75 units
    {24, 30.f, 0.5f, [](T& t) { EXPECT_TRUE(t.manager()->isFear()); }},
    {27, 30.f, 1.f, [](T& t) { EXPECT_GE(t.ActiveInPool("pillar"), 2); }},
};

class EachPowerup : public PowerupEffects, public ::testing::WithParamInterface<Case> {};

TEST_P(EachPowerup, ActsAndItsWearOffRestoresTheCar) {
  const Case& c = GetParam();
  {
    MakeRing(8, c.ringRadius);
    Frame();
    Fire(c.index);
    Seconds(c.after);
    c.check(*this);
    // Past the longest powerup: every effect has worn off or ended.
    Seconds(8.f);
    EXPECT_FALSE(gm()->run().itemActive);
    EXPECT_EQ(car->layer(), kPlayerLayer);
    EXPECT_EQ(CarSkin(), carMat.get());
    EXPECT_NEAR(CarScale(), 1.f, 1e-4f);
    EXPECT_TRUE(CarShown());
    EXPECT_FALSE(car->GetComponent<MyCollision>()->godmode);
    EXPECT_FALSE(gm()->isAmok() || gm()->isFear() || gm()->isTransformer() || gm()->isRadar());
    EXPECT_EQ(gm()->helicopterMesh.get(), nullptr);
    EXPECT_EQ(ActiveInPool("radar"), 0);
    EXPECT_FALSE(Vignette());
    EXPECT_EQ(gm()->run().timeMode, TimeMode::normal);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EachPowerup, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Powerup" + std::to_string(info.param.index);
                         });

}  // namespace
}  // namespace pursuit::testing
