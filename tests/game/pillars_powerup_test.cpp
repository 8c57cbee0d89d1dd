// The pillars powerup lays a pillar where the car is every 0.4 s. However the
// car moves, standing still over every pillar it lays or driving on as in play,
// no pillar shoves it down into the ground or lifts it off.
#include <algorithm>
#include <string>

#include "effects_fixture.h"

namespace pursuit::testing {
namespace {

// The car's speed along its nose while the powerup runs.
class PillarsUnderTheCar : public EffectsFixture, public ::testing::WithParamInterface<float> {
 public:
  void SetUp() override {
    EffectsFixture::SetUp();
    // The car rests on the ground under its own weight, as in play.
    car->GetComponent<Rigidbody>()->useGravity = true;
    Seconds(0.5f);
  }
  int Laid() const {
    const Pooleri* pool = PoolManager::Instance()->pool("pillar");
    return static_cast<int>(pool->pooledObj.size()) - pool->freeCount();
  }
};

TEST_P(PillarsUnderTheCar, KeepTheCarOnTheGround) {
  Rigidbody& body = *car->GetComponent<Rigidbody>();
  Fire(items::kPillars);
  float lowest = 0.f, highest = 0.f;
  int laidAtOnce = 0;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    if (GetParam() > 0.f) {
      Vec3 v = car->transform.rotation() * Vec3{0.f, 0.f, GetParam()};
      v.y = body.velocity().y;
      body.SetVelocity(v);
    }
    Frame();
    lowest = std::min(lowest, car->transform.position().y);
    highest = std::max(highest, car->transform.position().y);
    laidAtOnce = std::max(laidAtOnce, Laid());
  }
  EXPECT_GE(laidAtOnce, 2) << "the powerup lays pillars";
  EXPECT_GT(lowest, -0.1f) << "pushed into the ground";
  EXPECT_LT(highest, 0.5f) << "lifted off the ground";
}

INSTANTIATE_TEST_SUITE_P(CarSpeed, PillarsUnderTheCar, ::testing::Values(0.f, 20.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return info.param > 0.f ? std::string("Driving")
                                                   : std::string("StandingStill");
                         });

}  // namespace
}  // namespace pursuit::testing
