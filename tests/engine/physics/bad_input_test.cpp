// Bad input is refused or clamped with a development-log line; the world keeps
// working afterwards.
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Fixture that collects log lines while bad values are fed in. Tests check three things: a line
// was logged, the last good state held, and the world still simulates.
class BadInputTest : public PhysicsTest {
 protected:
  void SetUp() override {
    log::SetDevEnabled(true);
    // Each line is copied into a string, as the view may not outlive the call. The sink captures
    // this fixture, so TearDown has to remove it before the fixture is destroyed.
    log::SetSink([this](std::string_view, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    log::SetSink(nullptr);
    log::SetDevEnabled(false);
  }
  // Searches every line since SetUp, so a match does not tell which call logged it.
  bool Logged(const std::string& part) const {
    for (const auto& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // After the bad input, a fresh box still falls and lands as it should.
  void ExpectWorldStillWorks() {
    Ground();
    // Placed at x and z of 30, away from the objects under test. It drops from y 2 and comes to
    // rest with its centre at 0.5, half its height above the ground.
    GameObject& probe = Box("probe", {30.f, 2.f, 30.f});
    Step(100);
    EXPECT_NEAR(probe.transform.position().y, 0.5f, 0.05f);
  }
  std::vector<std::string> lines;
};

struct MassCase {
  const char* name;
  float mass;
};

// GoogleTest finds this by argument lookup, so it must stay in the type's namespace. Failures then
// show the case name and not raw bytes.
void PrintTo(const MassCase& c, std::ostream* os) { *os << c.name; }

class BadMassTest : public BadInputTest, public ::testing::WithParamInterface<MassCase> {};

TEST_P(BadMassTest, RefusedMassKeepsTheLastGoodOne) {
  GameObject& box = Box("box", {0.f, 5.f, 0.f});
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.useGravity = false;
  // mass is a plain field, so the bad value is only dealt with during the Step that follows.
  rb.mass = GetParam().mass;
  Step();
  EXPECT_TRUE(Logged("mass")) << GetParam().name;
  rb.AddForce({0.f, 0.f, 1.f}, ForceMode::Impulse);  // mass 1 kept: 1 m/s
  // An impulse of 1 on the kept mass of 1 gives 1 m/s. Had -3 been accepted, the result would be
  // about -0.33.
  EXPECT_NEAR(rb.velocity().z, 1.f, 1e-5f);
  ExpectWorldStillWorks();
}

// The last argument turns each case name into the test's suffix. GoogleTest accepts only letters,
// digits and underscores there, and names must be unique.
INSTANTIATE_TEST_SUITE_P(Masses, BadMassTest,
                         ::testing::Values(MassCase{"zero", 0.f}, MassCase{"negative", -3.f},
                                           MassCase{"nan", kNaN}, MassCase{"inf", kInf}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadInputTest, KinematicBodyMayHaveZeroMass) {
  GameObject& box = Box("box", {0.f, 5.f, 0.f}, kVecOne, 0, 0.f);
  // Set before the first Step, so the zero mass is first simulated on a body that is already
  // kinematic.
  box.GetComponent<Rigidbody>()->isKinematic = true;
  Step(3);
  EXPECT_FALSE(Logged("mass"));
}

struct VectorCase {
  const char* name;
  Vec3 v;
};

void PrintTo(const VectorCase& c, std::ostream* os) { *os << c.name; }

class BadVectorTest : public BadInputTest, public ::testing::WithParamInterface<VectorCase> {};

TEST_P(BadVectorTest, NonFiniteVelocitiesAndForcesAreRefused) {
  GameObject& box = Box("box", {0.f, 5.f, 0.f});
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.useGravity = false;
  Step();
  // Gives the body a known good velocity, so the check for x = 1 at the end can show that none of
  // the bad calls changed it.
  rb.SetVelocity({1.f, 0.f, 0.f});
  const Vec3 v = GetParam().v;
  rb.SetVelocity(v);
  rb.SetAngularVelocity(v);
  rb.AddForce(v);
  rb.AddForce(v, ForceMode::Impulse);
  rb.AddTorque(v);
  // One bad argument at a time: first the force with a good point, then a good force with the bad
  // point.
  rb.AddForceAtPosition(v, kVecZero);
  rb.AddForceAtPosition(kVecOne, v);
  // The strength is bad only in the nan case. In both infinite cases v.x is 0, so the bad centre
  // alone has to be caught.
  rb.AddExplosionForce(v.x, v, 5.f);
  rb.MovePosition(v);
  Step();
  EXPECT_TRUE(Logged("not a finite vector"));
  EXPECT_NEAR(rb.velocity().x, 1.f, 1e-5f);
  EXPECT_TRUE(std::isfinite(box.transform.position().x));
  ExpectWorldStillWorks();
}

INSTANTIATE_TEST_SUITE_P(Vectors, BadVectorTest,
                         ::testing::Values(VectorCase{"nan", {kNaN, 0.f, 0.f}},
                                           VectorCase{"inf", {0.f, kInf, 0.f}},
                                           VectorCase{"minus_inf", {0.f, 0.f, -kInf}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadInputTest, HugeVelocityIsCappedAndHugeForceCannotPoisonTheWorld) {
  GameObject& box = Box("box", {0.f, 5.f, 0.f});
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.SetVelocity({1e20f, 0.f, 0.f});
  EXPECT_TRUE(Logged("capped"));
  // The cap is 1e4; the extra 1 leaves room for rounding in the length.
  EXPECT_LE(glm::length(rb.velocity()), 1e4f + 1.f);
  GameObject& other = Box("other", {0.f, 5.f, 50.f});
  // Each component is finite, just under the float limit of about 3.4e38, but squaring it to get a
  // length overflows to infinity. A check of the components alone would let this through.
  other.GetComponent<Rigidbody>()->AddForce({3e38f, 3e38f, 0.f});
  Step(3);
  for (GameObject* go : {&box, &other}) {
    const Vec3 p = go->transform.position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(glm::length(p), 1e6f);
  }
  ExpectWorldStillWorks();
}

TEST_F(BadInputTest, NaNTransformIsRefusedAndTheBodyStaysPut) {
  GameObject& box = StaticBox("box", {1.f, 2.f, 3.f});
  // Gives the body a good pose to fall back to before the NaN position is set.
  Step();
  box.transform.SetPosition({kNaN, 0.f, 0.f});
  Step();
  EXPECT_TRUE(Logged("not a usable number"));
  EXPECT_EQ(box.transform.position(), Vec3(1.f, 2.f, 3.f));
  RaycastHit hit;
  // The ray drops from straight above the old position, so a hit shows that the collider stayed
  // there as well as the transform.
  EXPECT_TRUE(physics.Raycast({1.f, 10.f, 3.f}, -kVecUp, hit));
}

struct MeshCase {
  const char* name;
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  const char* message;
};

void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class BadMeshTest : public BadInputTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(BadMeshTest, DegenerateMeshIsLeftOut) {
  const MeshCase& c = GetParam();
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = c.vertices;
  mesh->indices = c.indices;
  GameObject& go = world.CreateObject("mesh");
  go.AddComponent<MeshCollider>().mesh = mesh;
  RaycastHit hit;
  // The ray comes down at x and z of 0.2, within the triangle kA, kB, kC since 0.2 + 0.2 is less
  // than 1, so a miss is not a matter of aim. No Step runs first: the query itself must be enough
  // to get the mesh examined and the message logged.
  EXPECT_FALSE(physics.Raycast({0.2f, 5.f, 0.2f}, -kVecUp, hit));
  EXPECT_TRUE(Logged(c.message)) << c.name;
  ExpectWorldStillWorks();
}

// A right triangle on the ground plane. The zero_area case swaps kC for {2, 0, 0}, which puts all
// three points on one line, and index 7 is out of range because three vertices allow only 0 to 2.
const Vec3 kA{0.f, 0.f, 0.f}, kB{1.f, 0.f, 0.f}, kC{0.f, 0.f, 1.f};
INSTANTIATE_TEST_SUITE_P(
    Meshes, BadMeshTest,
    ::testing::Values(MeshCase{"empty", {}, {}, "no triangles"},
                      MeshCase{"no_indices", {kA, kB, kC}, {}, "no triangles"},
                      MeshCase{"nan_vertex", {kA, {kNaN, 0.f, 0.f}, kC}, {0, 1, 2}, "not a finite"},
                      MeshCase{"index_past_end", {kA, kB, kC}, {0, 1, 7}, "past the vertex list"},
                      MeshCase{"zero_area", {kA, kB, {2.f, 0.f, 0.f}}, {0, 1, 2}, "zero area"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadInputTest, MeshOnASimulatedBodyIsRefusedButTheBodyStillFalls) {
  auto mesh = std::make_shared<CollisionMesh>();
  // The mesh itself is valid, so the refusal can only come from pairing it with a simulated body.
  mesh->vertices = {kA, kB, kC};
  mesh->indices = {0, 1, 2};
  GameObject& go = world.CreateObject("bad");
  go.transform.SetPosition({0.f, 5.f, 0.f});
  go.AddComponent<MeshCollider>().mesh = mesh;
  go.AddComponent<Rigidbody>();
  Step(10);
  EXPECT_TRUE(Logged("cannot move with a simulated rigidbody"));
  // Losing its collider must not freeze the body: it starts at y 5 and has to be lower after ten
  // steps.
  EXPECT_LT(go.transform.position().y, 5.f);
}

TEST_F(BadInputTest, BadQueryArgumentsHitNothing) {
  // With ground present, the misses below come from the bad arguments and not from an empty world.
  Ground();
  RaycastHit hit;
  std::vector<Collider*> found;
  EXPECT_FALSE(physics.Raycast({kNaN, 1.f, 0.f}, -kVecUp, hit));
  EXPECT_FALSE(physics.Raycast({0.f, 1.f, 0.f}, {0.f, kInf, 0.f}, hit));
  EXPECT_FALSE(physics.SphereCast({0.f, 5.f, 0.f}, -1.f, -kVecUp, hit));
  EXPECT_FALSE(physics.SphereCast({0.f, 5.f, 0.f}, kNaN, -kVecUp, hit));
  EXPECT_EQ(physics.OverlapSphere({0.f, 0.f, 0.f}, kNaN, found), 0);
  EXPECT_EQ(physics.OverlapSphere({0.f, 0.f, 0.f}, -2.f, found), 0);
  // An "infinite" distance is fine: it is capped.
  EXPECT_TRUE(physics.Raycast({0.f, 1.f, 0.f}, -kVecUp, hit, kInf));
}

TEST_F(BadInputTest, BadColliderSizeIsLeftOut) {
  GameObject& go = StaticBox("box", kVecZero);
  // One NaN component is enough to leave out the whole collider. The size is a plain field, so
  // both this change and the repair need a Step to take effect here.
  go.GetComponent<BoxCollider>()->size = {kNaN, 1.f, 1.f};
  Step();
  EXPECT_TRUE(Logged("size is not a finite number"));
  go.GetComponent<BoxCollider>()->size = kVecOne;  // fixed: it comes back
  Step();
  RaycastHit hit;
  EXPECT_TRUE(physics.Raycast({0.f, 5.f, 0.f}, -kVecUp, hit));
}

}  // namespace
}  // namespace pursuit::testing
