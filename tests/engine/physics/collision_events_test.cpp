// OnCollisionEnter: once when a contact starts, on both sides, with the other
// side's collider, body, object, the contact point, normal and relative velocity.
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, LandingReportsOnceWithPointNormalAndImpactSpeed) {
  GameObject& ground = Ground();
  EventLog& groundLog = Listen(ground);
  GameObject& ball = world.CreateObject("ball");
  ball.transform.SetPosition({0.f, 3.f, 0.f});
  ball.AddComponent<SphereCollider>().radius = 0.5f;
  ball.AddComponent<Rigidbody>();
  EventLog& ballLog = Listen(ball);
  Step(150);  // falls, bounces a little, settles
  EXPECT_EQ(Count("ball collision-enter ground"), 1);
  EXPECT_EQ(Count("ground collision-enter ball"), 1);
  ASSERT_EQ(ballLog.collisions.size(), 1u);
  const Collision& c = ballLog.collisions[0];
  EXPECT_EQ(c.gameObject, &ground);
  EXPECT_EQ(c.collider, ground.GetComponent<BoxCollider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_NEAR(c.normal.y, 1.f, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(c.point.y, 0.f, 0.05f);
  // Falling 2.5 m: about 7 m/s; relative velocity is the ground's minus the ball's.
  EXPECT_NEAR(c.relativeVelocity.y, 7.f, 0.4f);
  ASSERT_EQ(groundLog.collisions.size(), 1u);
  const Collision& g = groundLog.collisions[0];
  EXPECT_EQ(g.gameObject, &ball);
  EXPECT_EQ(g.rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_NEAR(g.normal.y, -1.f, 1e-3f);
  EXPECT_NEAR(g.relativeVelocity.y, -7.f, 0.4f);
}

TEST_F(CollisionTest, RestingContactDoesNotRepeatAndAFreshContactDoes) {
  Ground();
  GameObject& box = Box("box", {0.f, 0.5f, 0.f});
  Listen(box);
  Step(100);
  EXPECT_EQ(Count("box collision-enter ground"), 1);
  box.transform.SetPosition({0.f, 3.f, 0.f});
  Step(100);
  EXPECT_EQ(Count("box collision-enter ground"), 2);
}

TEST_F(CollisionTest, CompoundBodyTouchingWithTwoChildrenReportsOnce) {
  Ground();
  GameObject& car = world.CreateObject("car");
  car.transform.SetPosition({0.f, 1.f, 0.f});
  car.AddComponent<Rigidbody>();
  Listen(car);
  for (float x : {-1.f, 1.f}) {
    GameObject& wheel = world.CreateObject("wheel", &car);
    wheel.transform.SetLocalPosition({x, 0.f, 0.f});
    wheel.AddComponent<BoxCollider>();
  }
  Step(100);
  EXPECT_EQ(Count("car collision-enter ground"), 1);
}

// A few contacts starting in one step, and many (a scene's first step, a pile-up):
// every pair enters once, on both sides, naming the right collider.
class ManyLandingsTest : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ManyLandingsTest, EveryPairStartingTogetherEntersOnce) {
  const int count = GetParam();
  GameObject& ground = Ground();
  EventLog& groundLog = Listen(ground);
  std::vector<EventLog*> logs;
  for (int i = 0; i < count; ++i) {
    GameObject& box = Box("box" + std::to_string(i), {(i % 8) * 3.f, 0.51f, (i / 8) * 3.f});
    logs.push_back(&Listen(box));
  }
  Step(60);
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(logs[i]->collisions.size(), 1u) << "box " << i;
    EXPECT_EQ(logs[i]->collisions[0].collider, ground.GetComponent<BoxCollider>());
    EXPECT_NEAR(logs[i]->collisions[0].normal.y, 1.f, 1e-3f);
  }
  ASSERT_EQ(groundLog.collisions.size(), static_cast<size_t>(count));
  // The ground hears them in a stable order: the boxes' creation order.
  for (int i = 0; i < count; ++i) EXPECT_EQ(groundLog.collisions[i].gameObject->name, "box" + std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(Counts, ManyLandingsTest, ::testing::Values(1, 5, 24));

TEST_F(CollisionTest, BodyThatLeftAndCameBackBetweenStepsEntersAgain) {
  Ground();
  GameObject& box = Box("box", {0.f, 0.5f, 0.f});
  Listen(box);
  Step(20);
  ASSERT_EQ(Count("box collision-enter ground"), 1);
  // Gone and back before the next step: the same pair in the same place, but a
  // new contact.
  box.GetComponent<Rigidbody>()->SetEnabled(false);
  box.GetComponent<Rigidbody>()->SetEnabled(true);
  Step(20);
  EXPECT_EQ(Count("box collision-enter ground"), 2);
  Step(20);
  EXPECT_EQ(Count("box collision-enter ground"), 2);
}

struct PairCase {
  const char* name;
  enum Kind { Static, Kinematic, Dynamic } a, b;
  bool reported;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class CollisionComboTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  GameObject& Make(const std::string& name, PairCase::Kind kind, Vec3 pos) {
    GameObject& go = world.CreateObject(name);
    go.transform.SetPosition(pos);
    go.AddComponent<BoxCollider>();
    if (kind != PairCase::Static) {
      auto& rb = go.AddComponent<Rigidbody>();
      rb.useGravity = false;
      rb.isKinematic = kind == PairCase::Kinematic;
    }
    Listen(go);
    return go;
  }
};

TEST_P(CollisionComboTest, NeedsASimulatedBody) {
  Make("a", GetParam().a, kVecZero);
  Make("b", GetParam().b, {0.9f, 0.f, 0.f});
  Step(2);
  EXPECT_EQ(Count("a collision-enter b"), GetParam().reported ? 1 : 0);
  EXPECT_EQ(Count("b collision-enter a"), GetParam().reported ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Combos, CollisionComboTest,
    ::testing::Values(PairCase{"static_static", PairCase::Static, PairCase::Static, false},
                      PairCase{"static_kinematic", PairCase::Static, PairCase::Kinematic, false},
                      PairCase{"kinematic_kinematic", PairCase::Kinematic, PairCase::Kinematic, false},
                      PairCase{"static_dynamic", PairCase::Static, PairCase::Dynamic, true},
                      PairCase{"kinematic_dynamic", PairCase::Kinematic, PairCase::Dynamic, true},
                      PairCase{"dynamic_dynamic", PairCase::Dynamic, PairCase::Dynamic, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollisionTest, HandlerMayDeactivateAndDestroyBothSides) {
  Ground();
  // Ten cars fall on the ground at once; each wrecks itself (deactivates) on
  // contact, and the first one also destroys the ground.
  std::vector<GameObject*> cars;
  for (int i = 0; i < 10; ++i) {
    GameObject& car = Box("car" + std::to_string(i), {i * 2.f, 0.52f, 0.f});
    EventLog& log = Listen(car);
    log.onCollisionEnter = [&world = world, &car, i](const Collision& c) {
      car.SetActive(false);
      if (i == 0) world.Destroy(c.gameObject);
    };
    cars.push_back(&car);
  }
  Step(5);
  for (GameObject* car : cars) EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(world.Find("ground"), nullptr);
  EXPECT_EQ(physics.bodyCount(), 0u);
  // Each car heard its contact once and nobody heard about a car after it left.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Count("car" + std::to_string(i) + " collision-enter ground"), 1);
}

}  // namespace
}  // namespace pursuit::testing
