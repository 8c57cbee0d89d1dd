// The layer matrix decides which bodies touch; a change (of the matrix or of an
// object's layer) takes effect on the next step.
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

// One row of the layer table: a box on one layer dropped over a floor on another, with some pairs
// switched off first.
struct LayerCase {
  const char* name;
  int fallingLayer;
  int floorLayer;
  std::vector<std::pair<int, int>> ignored;  // pairs switched off in the matrix
  bool lands;
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, BoxLandsOnlyWhereLayersCollide) {
  const LayerCase& c = GetParam();
  for (auto [a, b] : c.ignored) physics.SetLayerCollision(a, b, false);
  Ground(c.floorLayer);
  GameObject& box = Box("box", {0.f, 1.f, 0.f}, kVecOne, c.fallingLayer);
  Step(60);
  if (c.lands) {
    // A unit box at rest on a floor whose top is at 0 has its centre at 0.5.
    EXPECT_NEAR(box.transform.position().y, 0.5f, 0.05f);
  } else {
    // Sixty steps are 1.2 s of free fall, about 7 units, so a box that misses the floor is far
    // below -1 by now.
    EXPECT_LT(box.transform.position().y, -1.f);
  }
}

// Besides plain on and off, the rows cover both orders of a pair, a layer against itself, and the
// highest layer, 31. Two rows switch off a neighbouring pair, which must not affect the pair under
// test.
INSTANTIATE_TEST_SUITE_P(
    Pairs, LayerMatrixTest,
    ::testing::Values(LayerCase{"default_all_collide", 9, 8, {}, true},
                      LayerCase{"pair_off", 9, 8, {{9, 8}}, false},
                      LayerCase{"pair_off_written_the_other_way", 9, 8, {{8, 9}}, false},
                      LayerCase{"other_pair_off", 10, 8, {{9, 8}}, true},
                      LayerCase{"same_layer_off", 8, 8, {{8, 8}}, false},
                      LayerCase{"layer_31", 31, 0, {{31, 0}}, false},
                      LayerCase{"layer_31_on", 31, 0, {{30, 0}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MatrixIsSymmetricAndRejectsBadLayers) {
  physics.SetLayerCollision(9, 17, false);
  EXPECT_FALSE(physics.GetLayerCollision(9, 17));
  EXPECT_FALSE(physics.GetLayerCollision(17, 9));
  EXPECT_TRUE(physics.GetLayerCollision(9, 10));
  physics.SetLayerCollision(-1, 3, false);
  physics.SetLayerCollision(3, 32, false);
  // Neither out-of-range call above may disturb layer 3's own entries.
  EXPECT_TRUE(physics.GetLayerCollision(3, 3));
  // Asking about a layer outside 0 to 31 answers false, the same as a pair that is switched off.
  EXPECT_FALSE(physics.GetLayerCollision(3, 32));
  physics.SetLayerCollision(17, 9, true);
  EXPECT_TRUE(physics.GetLayerCollision(9, 17));
}

TEST_F(PhysicsTest, LayerChangeAtRunTimeTakesEffectNextStep) {
  // Layer 17 (ghost) passes through the wall on layer 12.
  physics.SetLayerCollision(17, 12, false);
  GameObject& car = Box("car", {0.f, 0.f, 0.f}, kVecOne, 9);
  Rigidbody& rb = *car.GetComponent<Rigidbody>();
  rb.useGravity = false;
  StaticBox("wall", {0.f, 0.f, 3.f}, {10.f, 10.f, 1.f}, 12);
  auto drive = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      // Set again before every step, because the wall takes the speed away. Unhindered, 40 steps
      // at 5 m/s cover 4 units.
      rb.SetVelocity({0.f, 0.f, 5.f});
      Step();
    }
  };
  drive(40);
  // The wall's near face is at 2.5 and the car reaches 0.5 ahead of its centre, so it stops near z
  // = 2; the rest is slack.
  EXPECT_LT(car.transform.position().z, 2.1f);  // stopped by the wall
  car.SetLayer(17);
  drive(40);
  // From about 2, another 4 units bring it near 6, beyond the wall's far face at 3.5.
  EXPECT_GT(car.transform.position().z, 4.f);  // went through
  car.SetLayer(9);
  car.transform.SetPosition({0.f, 0.f, 0.f});
  drive(40);
  EXPECT_LT(car.transform.position().z, 2.1f);  // solid again
}

TEST_F(PhysicsTest, MatrixChangeAtRunTimeDropsExistingContacts) {
  Ground(8);
  GameObject& box = Box("box", {0.f, 0.5f, 0.f}, kVecOne, 11);
  Step(30);
  EXPECT_NEAR(box.transform.position().y, 0.5f, 0.05f);
  physics.SetLayerCollision(11, 8, false);
  // The box may have gone to sleep while resting, and a sleeping body would stay put even with its
  // floor gone.
  box.GetComponent<Rigidbody>()->WakeUp();
  Step(30);
  // Thirty steps are 0.6 s, a fall of about 1.8 units from 0.5.
  EXPECT_LT(box.transform.position().y, -0.5f);  // fell through
}

TEST_F(PhysicsTest, TriggerEventsObeyTheMatrix) {
  physics.SetLayerCollision(13, 9, false);
  GameObject& zone = StaticBox("zone", {0.f, 0.f, 0.f}, Vec3(4.f), 13, true);
  Listen(zone);
  // Both boxes start inside the zone, which reaches 2 units each way, and differ in layer, so the
  // matrix alone decides which one is reported.
  GameObject& a = Box("car", {0.f, 0.f, 0.f}, kVecOne, 9);
  a.GetComponent<Rigidbody>()->useGravity = false;
  GameObject& b = Box("cop", {1.f, 0.f, 0.f}, kVecOne, 10);
  b.GetComponent<Rigidbody>()->useGravity = false;
  Step(2);
  EXPECT_EQ(Count("zone trigger-enter car"), 0);
  // Exactly one after two steps: a body that remains inside does not enter again.
  EXPECT_EQ(Count("zone trigger-enter cop"), 1);
}

}  // namespace
}  // namespace pursuit::testing
