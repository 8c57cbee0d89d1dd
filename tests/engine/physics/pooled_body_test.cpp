// A pooled object with physics comes and goes many times in a chase (crates,
// pursuers, debris): after its first life its body is used again, so turning it
// on and off allocates nothing, and it behaves as it did the first time.
#include <string_view>
#include <vector>

#include "allocation_counter.h"
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

// Counts contacts without allocating (the fixture's EventLog writes strings).
class Landings : public Cloneable<Landings> {
 public:
  int enters = 0;
  int triggers = 0;
  void OnCollisionEnter(const Collision&) override { ++enters; }
  void OnTriggerEnter(Collider&) override { ++triggers; }
};

struct PooledCase {
  const char* name;
  // Builds the pooled object: a rigidbody at the root and its colliders.
  void (*build)(World& world, GameObject& root);
  float restingY;  // where the root comes to rest on the ground
};

void PrintTo(const PooledCase& c, std::ostream* os) { *os << c.name; }

void OneBox(World&, GameObject& root) {
  root.AddComponent<BoxCollider>().size = {1.f, 1.f, 1.f};
}

// A car: two solid children make a compound, and a trigger rides on the body.
void CompoundWithTrigger(World& world, GameObject& root) {
  for (float x : {-1.f, 1.f}) {
    GameObject& part = world.CreateObject("part", &root);
    part.transform.SetLocalPosition({x, 0.f, 0.f});
    part.AddComponent<BoxCollider>().size = {1.f, 1.f, 1.f};
  }
  GameObject& sensor = world.CreateObject("sensor", &root);
  auto& trigger = sensor.AddComponent<SphereCollider>();
  trigger.radius = 3.f;
  trigger.isTrigger = true;
}

const PooledCase kCases[] = {
    {"OneBox", OneBox, 0.5f},
    {"CompoundWithTrigger", CompoundWithTrigger, 0.5f},
};

class PooledBodyTest : public PhysicsTest, public ::testing::WithParamInterface<PooledCase> {};

TEST_P(PooledBodyTest, ComingBackAllocatesNothingAndStartsAsNew) {
  Ground();
  // A static post beside the ground: the riding trigger notices both each life.
  StaticBox("post", {3.f, 0.5f, 0.f}, kVecOne);
  GameObject& root = world.CreateObject("pooled");
  auto& body = root.AddComponent<Rigidbody>();
  GetParam().build(world, root);
  Landings& seen = root.AddComponent<Landings>();
  const bool hasTrigger = std::string_view(GetParam().name) == "CompoundWithTrigger";

  for (int life = 0; life < 50; ++life) {
    if (life == 1) StartCountingAllocations();
    root.transform.SetPositionAndRotation({0.f, 2.f, 0.f}, kQuatIdentity);
    root.SetActive(true);
    seen.enters = 0;
    seen.triggers = 0;
    // Nothing of the last life's motion is left: only gravity pulls.
    Step();
    const Vec3 v = body.velocity();
    ASSERT_EQ(v.x, 0.f) << "life " << life;
    ASSERT_EQ(v.z, 0.f) << "life " << life;
    ASSERT_NEAR(v.y, PhysicsWorld::kGravity * 0.02f, 1e-4f) << "life " << life;
    ASSERT_EQ(body.angularVelocity(), kVecZero) << "life " << life;
    Step(80);  // falls 1.5 m and settles
    const Vec3 rest = root.transform.position();
    ASSERT_EQ(seen.enters, 1) << "life " << life;
    if (hasTrigger) {
      ASSERT_EQ(seen.triggers, 2) << "life " << life;
    }
    ASSERT_NEAR(rest.y, GetParam().restingY, 0.02f) << "life " << life;
    // Lands where it was dropped (five solver passes leave a millimetre or so of slip
    // on landing).
    ASSERT_NEAR(rest.x, 0.f, 2e-3f) << "life " << life;
    ASSERT_NEAR(rest.z, 0.f, 2e-3f) << "life " << life;
    // Leaves sliding and spinning.
    body.SetVelocity({6.f, 0.f, 3.f});
    body.SetAngularVelocity({0.f, 4.f, 0.f});
    Step();
    root.SetActive(false);
    Step();
    ASSERT_EQ(physics.bodyCount(), 2u) << "only the ground and the post while it is away";
  }
  EXPECT_EQ(StopCountingAllocations(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PooledBodyTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using PooledStaticTest = PhysicsTest;

// A pooled obstacle without a rigidbody: its static body comes back where it is
// placed, and a ray finds it only while it is there.
TEST_F(PooledStaticTest, ObstacleComingAndGoingAllocatesNothing) {
  GameObject& crate = StaticBox("crate", {0.f, 0.5f, 0.f});
  RaycastHit hit;
  for (int life = 0; life < 50; ++life) {
    if (life == 1) StartCountingAllocations();
    const float x = static_cast<float>(life % 5);
    crate.transform.SetPosition({x, 0.5f, 0.f});
    crate.SetActive(true);
    Step();
    ASSERT_TRUE(physics.Raycast({x, 5.f, 0.f}, {0.f, -1.f, 0.f}, hit)) << "life " << life;
    ASSERT_EQ(hit.gameObject, &crate);
    ASSERT_NEAR(hit.point.y, 1.f, 1e-4f);
    crate.SetActive(false);
    Step();
    ASSERT_FALSE(physics.Raycast({x, 5.f, 0.f}, {0.f, -1.f, 0.f}, hit)) << "life " << life;
  }
  EXPECT_EQ(StopCountingAllocations(), 0u);
}

// A destroyed object's spare body is taken by another object with other shapes:
// nothing of the old life shows (size, kind, motion).
TEST_F(PooledStaticTest, SpareBodyServesAnotherObjectAsNew) {
  Ground();
  GameObject& small = Box("small", {0.f, 3.f, 0.f}, {0.5f, 0.5f, 0.5f});
  small.GetComponent<Rigidbody>()->SetVelocity({5.f, 0.f, 0.f});
  Step(10);
  world.Destroy(&small);
  Step();
  ASSERT_EQ(physics.spareBodyCount(), 1u);
  GameObject& big = Box("big", {10.f, 3.f, 0.f}, {2.f, 2.f, 2.f});
  Step(150);
  EXPECT_EQ(physics.spareBodyCount(), 0u) << "the new object took the spare";
  EXPECT_NEAR(big.transform.position().y, 1.f, 0.02f);  // its own size, not the old one
  EXPECT_NEAR(big.transform.position().x, 10.f, 0.01f);  // none of the old motion
  EXPECT_NEAR(big.GetComponent<Rigidbody>()->velocity().x, 0.f, 0.01f);
  // A static body's spare serves a rigidbody's object: a body of its kind again.
  GameObject& crate = StaticBox("crate", {-10.f, 0.5f, 0.f});
  Step();
  world.Destroy(&crate);
  Step();
  GameObject& again = Box("again", {-10.f, 3.f, 0.f}, {0.5f, 0.5f, 0.5f});
  Step(150);
  EXPECT_NEAR(again.transform.position().y, 0.25f, 0.02f);
  EXPECT_EQ(physics.bodyCount(), 3u);
}

// Objects made to replace destroyed ones (wrecks, spawns) get the destroyed
// ones' bodies: the step that builds them allocates nothing, and the spares do
// not pile up.
TEST_F(PooledStaticTest, NewObjectsReplacingDestroyedOnesReuseTheirBodies) {
  std::vector<GameObject*> last;
  size_t during = 0;
  for (int i = 0; i < 30; ++i) {
    const float x = static_cast<float>(i * 3 - 45);
    GameObject& crate = StaticBox("crate", {x, 0.5f, 4.f});
    // Kinematic, so that no contacts come and go: only the bodies are counted.
    GameObject& car = world.CreateObject("car");
    car.transform.SetPosition({x, 1.f, -4.f});
    car.AddComponent<Rigidbody>().isKinematic = true;
    for (float dx : {-1.f, 0.f, 1.f}) {
      GameObject& part = world.CreateObject("part", &car);
      part.transform.SetLocalPosition({dx, 0.f, 0.f});
      part.AddComponent<BoxCollider>();
    }
    for (GameObject* go : last) world.Destroy(go);
    last = {&crate, &car};
    if (i >= 3) StartCountingAllocations();  // after the step's own lists have their room
    Step();
    if (i >= 3) during += StopCountingAllocations();
    ASSERT_EQ(physics.bodyCount(), 2u);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({x + 1.f, 5.f, -4.f}, {0.f, -1.f, 0.f}, hit));
    ASSERT_EQ(hit.gameObject, &car);
    ASSERT_TRUE(physics.Raycast({x, 5.f, 4.f}, {0.f, -1.f, 0.f}, hit));
    ASSERT_EQ(hit.gameObject, &crate);
    ASSERT_LE(physics.spareBodyCount(), 4u) << "after " << i;
  }
  EXPECT_EQ(during, 0u);
}

}  // namespace
}  // namespace pursuit::testing
