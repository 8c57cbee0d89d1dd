// Explosion pushes: direction away from the blast (lowered by the upward
// modifier), linear falloff with the distance to the body's nearest point,
// nothing beyond the radius, and spin when the push misses the centre of mass.
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

struct BlastCase {
  const char* name;
  Vec3 body;      // centre of a 1x1x1 box
  Vec3 blast;
  float radius;
  float upwards;
  float expectedSpeed;  // force 10 as a velocity change, times the falloff
  Vec3 expectedDir;
};

void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosionTest, PushesAwayWithLinearFalloff) {
  const BlastCase& c = GetParam();
  GameObject& box = Box("box", c.body);
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.useGravity = false;
  Step();
  rb.AddExplosionForce(10.f, c.blast, c.radius, c.upwards, ForceMode::VelocityChange);
  const Vec3 v = rb.velocity();
  EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f);
  if (c.expectedSpeed > 0.f) {
    EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(c.expectedDir)), 1.f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionTest,
    ::testing::Values(
        // The nearest face is 2.5 units away from a blast on the x axis: 1 - 2.5/10.
        BlastCase{"falloff", {3.f, 0.f, 0.f}, kVecZero, 10.f, 0.f, 7.5f, {1.f, 0.f, 0.f}},
        BlastCase{"touching", {0.5f, 0.f, 0.f}, kVecZero, 10.f, 0.f, 10.f, {1.f, 0.f, 0.f}},
        BlastCase{"beyond_radius", {12.f, 0.f, 0.f}, kVecZero, 10.f, 0.f, 0.f, {1.f, 0.f, 0.f}},
        BlastCase{"no_radius_no_falloff", {50.f, 0.f, 0.f}, kVecZero, 0.f, 0.f, 10.f, {1.f, 0.f, 0.f}},
        // Blast 1 below the ground plane of the box, lifted by 3: the push comes from
        // (0, -3, 0) towards the nearest point (2.5, 0, 0).
        BlastCase{"upwards_modifier_lifts", {3.f, 0.f, 0.f}, kVecZero, 10.f, 3.f, 7.5f, {2.5f, 3.f, 0.f}},
        BlastCase{"from_behind", {0.f, 0.f, -4.f}, kVecZero, 7.f, 0.f, 5.f, {0.f, 0.f, -1.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ExplosionOffCentreSpinsTheBody) {
  GameObject& plank = Box("plank", {0.f, 0.f, 3.f}, {6.f, 1.f, 1.f});
  Rigidbody& rb = *plank.GetComponent<Rigidbody>();
  rb.useGravity = false;
  Step();
  // Blast beside the right end: the nearest point is at that end, so it turns.
  rb.AddExplosionForce(10.f, {2.5f, 0.f, 0.f}, 10.f, 0.f, ForceMode::Impulse);
  EXPECT_GT(rb.velocity().z, 0.f);
  EXPECT_GT(std::abs(rb.angularVelocity().y), 0.1f);
}

TEST_F(PhysicsTest, ExplosionIgnoresKinematicBodiesAndRespectsMass) {
  GameObject& heavy = Box("heavy", {3.f, 0.f, 0.f}, kVecOne, 0, 4.f);
  GameObject& still = Box("still", {-3.f, 0.f, 0.f});
  heavy.GetComponent<Rigidbody>()->useGravity = false;
  still.GetComponent<Rigidbody>()->isKinematic = true;
  Step();
  heavy.GetComponent<Rigidbody>()->AddExplosionForce(10.f, kVecZero, 10.f);  // force over one step
  still.GetComponent<Rigidbody>()->AddExplosionForce(10.f, kVecZero, 10.f);
  Step();
  // 7.5 N on 4 kg for 0.02 s.
  EXPECT_NEAR(heavy.GetComponent<Rigidbody>()->velocity().x, 7.5f / 4.f * 0.02f, 1e-4f);
  EXPECT_FLOAT_EQ(still.transform.position().x, -3.f);
}

}  // namespace
}  // namespace pursuit::testing
