// The four force modes, relative forces, forces at a point, torques and sleep.
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

struct ModeCase {
  const char* name;
  ForceMode mode;
  float expectedVelocity;  // after one step, 10 units along x on a 2 kg body
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, VelocityAfterOneStep) {
  GameObject& box = Box("box", kVecZero, kVecOne, 0, 2.f);
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.useGravity = false;
  // The body is built on this step; with gravity off it is still at rest when the force arrives.
  Step();
  rb.AddForce({10.f, 0.f, 0.f}, GetParam().mode);
  Step();
  EXPECT_NEAR(rb.velocity().x, GetParam().expectedVelocity, 1e-5f);
  EXPECT_NEAR(rb.angularVelocity().y, 0.f, 1e-6f);
  Step();  // continuous forces end with the step
  EXPECT_NEAR(rb.velocity().x, GetParam().expectedVelocity, 1e-5f);
}

// On 2 kg over 0.02 s the four modes give 0.1, 0.2, 5 and 10: mass divides Force and Impulse, and
// the step length scales Force and Acceleration.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{"force", ForceMode::Force, 10.f / 2.f * 0.02f},
                                           ModeCase{"acceleration", ForceMode::Acceleration, 10.f * 0.02f},
                                           ModeCase{"impulse", ForceMode::Impulse, 10.f / 2.f},
                                           ModeCase{"velocity_change", ForceMode::VelocityChange, 10.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RelativeForceAndTorqueFollowTheBodysAxes) {
  GameObject& box = Box("box", kVecZero);
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.useGravity = false;
  box.transform.SetRotation(QuatFromEuler({0.f, 90.f, 0.f}));  // forward is now +x
  Step();
  rb.AddRelativeForce(kVecForward, ForceMode::VelocityChange);
  // No step is needed before reading: a velocity change shows at once.
  EXPECT_NEAR(rb.velocity().x, 1.f, 1e-5f);
  EXPECT_NEAR(rb.velocity().z, 0.f, 1e-5f);
  rb.AddTorque({0.f, 2.f, 0.f}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb.angularVelocity().y, 2.f, 1e-5f);
  // With no step since the spin was added, the body has not turned further and its local axes are
  // still those of the 90 degree yaw.
  rb.AddRelativeTorque({1.f, 0.f, 0.f}, ForceMode::VelocityChange);  // local x is world -z
  EXPECT_NEAR(rb.angularVelocity().z, -1.f, 1e-5f);
}

TEST_F(PhysicsTest, ForceAtAPointOffCentreTurnsTheBody) {
  GameObject& box = Box("box", kVecZero, {4.f, 1.f, 1.f});
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.useGravity = false;
  Step();
  rb.AddForceAtPosition({0.f, 0.f, 1.f}, {2.f, 0.f, 0.f}, ForceMode::Impulse);
  // The box weighs 1 kg, so the impulse of 1 gives the full 1 m/s even though it acts off centre;
  // the spin comes on top.
  EXPECT_NEAR(rb.velocity().z, 1.f, 1e-5f);
  EXPECT_LT(rb.angularVelocity().y, -0.1f);  // +z pushed at +x turns it towards -y
  // The comparison becomes 1 or 0 and the tolerance is 0, so this passes only if the struck end
  // moves faster than the centre.
  EXPECT_NEAR(glm::length(rb.GetPointVelocity({2.f, 0.f, 0.f})) > glm::length(rb.velocity()), 1.f,
              0.f);
}

TEST_F(PhysicsTest, SleepWakeAndForcesOnKinematicBodies) {
  GameObject& box = Box("box", {0.f, 5.f, 0.f});
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  Step();
  rb.Sleep();
  EXPECT_TRUE(rb.IsSleeping());
  Step(5);
  // Only the step before Sleep() moved the box: gravity first adds 9.81 * 0.02 to the speed, which
  // then acts for 0.02 s, a drop of 0.0039. The five steps asleep add nothing.
  EXPECT_FLOAT_EQ(box.transform.position().y, 5.f - 9.81f * 0.0004f);
  rb.WakeUp();
  EXPECT_FALSE(rb.IsSleeping());
  Step(5);
  // Even from rest, five steps drop the box (1+2+3+4+5) * 0.0039, about 0.059, which takes it to
  // roughly 4.937.
  EXPECT_LT(box.transform.position().y, 4.95f);  // falling again
  rb.isKinematic = true;
  Step();
  // Read after the step that follows the switch to kinematic, so that no earlier falling counts as
  // movement caused by the impulse.
  const float y = box.transform.position().y;
  rb.AddForce({0.f, 1000.f, 0.f}, ForceMode::Impulse);
  Step(3);
  EXPECT_FLOAT_EQ(box.transform.position().y, y);
}

TEST_F(PhysicsTest, CenterOfMassSetsWhereTheBodyTurns) {
  GameObject& box = Box("box", kVecZero, {4.f, 1.f, 1.f});
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.useGravity = false;
  rb.centerOfMass = {2.f, 0.f, 0.f};
  Step();
  EXPECT_NEAR(rb.worldCenterOfMass().x, 2.f, 1e-5f);
  rb.SetAngularVelocity({0.f, 1.f, 0.f});
  Step(50);
  // Turning about x = 2: the centre of mass stays, the object's origin swings.
  EXPECT_NEAR(rb.worldCenterOfMass().x, 2.f, 1e-3f);
  // Fifty steps at 1 rad/s turn the body by about one radian, so the origin, 2 units from the
  // pivot, ends some 1.92 units from where it began.
  EXPECT_GT(glm::length(box.transform.position()), 1.f);
  EXPECT_NEAR(glm::distance(box.transform.position(), {2.f, 0.f, 0.f}), 2.f, 1e-3f);
}

}  // namespace
}  // namespace pursuit::testing
