// Every car of the catalogue: its template loads, its preset loads, and it
// drives and turns on the ground.
#include "content/player_cars.h"
#include "progress/zq_data.h"
#include "vehicle_fixture.h"
#include "world/collision_layers.h"

namespace pursuit {
namespace {

// Puts the catalogue's templates in place before the base fixture builds the scene, so these tests
// run on the real cars.
class AllCarsTest : public testing::VehicleFixture {
 protected:
  // The game scene with the catalogue's own templates.
  void BuildScene(World& w) override {
    templates = content::PlayerCarTemplates(w);
    VehicleFixture::BuildScene(w);
  }
};

TEST_F(AllCarsTest, EveryCarLoadsAndDrives) {
  Boot();
  // Every car is unlocked before the scene loads, so the loop below never asks for a locked one.
  for (int i = 0; i < ZQData::kCarCount; ++i) {
    general().cars->Find(general().getCarName(i))->unlocked = true;
  }
  ASSERT_TRUE(world.LoadSceneNow("game"));
  ASSERT_EQ(static_cast<int>(gm()->playerCars.size()), ZQData::kCarCount);
  Frame();
  gm()->GameStart();
  for (int i = 0; i < ZQData::kCarCount; ++i) {
    SCOPED_TRACE(std::string(ZQData::carNames[static_cast<size_t>(i)]));
    general().setCurrentCarIndex(i);
    // Choosing the index and swapping are separate steps; the swap lets a single run serve all
    // cars in turn.
    gm()->HotSwapToSelected();
    const HandlingPreset& preset = HandlingPresetOf(PresetIdOfCar(i));
    EXPECT_FLOAT_EQ(cm().initSpeed, preset.speed);
    EXPECT_FLOAT_EQ(gm()->enemyInitSpeed, preset.enemyInitSpeed);
    ASSERT_NE(ctrl(), nullptr);
    EXPECT_EQ(car()->tag, "Player");
    EXPECT_EQ(car()->layer(), kPlayerLayer);
    const Vec3 start = car()->transform.position();
    Frames(40);
    // After 40 straight frames the speed must have settled: a preset with speed 30 and friction
    // 0.9 would have to read 27, give or take 1.
    EXPECT_NEAR(bodySpeed(), preset.speed * preset.friction, 1.f) << "cruises";
    Frames(20, testing::kRight);
    EXPECT_GT(body()->angularVelocity().y, 2.f) << "turns right";
    EXPECT_GT(glm::distance(start, car()->transform.position()), 20.f);
    EXPECT_GT(car()->transform.position().y, -0.2f);
    // An up vector with y above 0.999 allows a tilt of roughly 2.5 degrees, so a car that tips in
    // the turn fails.
    EXPECT_GT(car()->transform.up().y, 0.999f);
  }
}

TEST_F(AllCarsTest, TheTemplatesAreBuiltOncePerApplication) {
  World& w = world;
  const std::vector<ObjectRef>& first = content::PlayerCarTemplates(w);
  const size_t objects = w.objectCount();
  const std::vector<ObjectRef>& second = content::PlayerCarTemplates(w);
  // Comparing addresses shows that the same list came back, and the unchanged object count that
  // nothing was built again.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(w.objectCount(), objects);
  ASSERT_EQ(first.size(), static_cast<size_t>(ZQData::kCarCount));
  for (const ObjectRef& t : first) {
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isTemplate());
    EXPECT_NE(t->GetComponent<CarCtrl>(), nullptr);
    EXPECT_FALSE(t->children().empty()) << "the visual model is the first child";
  }
}

}  // namespace
}  // namespace pursuit
