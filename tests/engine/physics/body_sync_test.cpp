// Bodies follow physics and objects follow bodies; the game moving an object
// teleports its body; kinematic bodies move by MovePosition and push others.
#include <cstring>

#include "engine/physics/capsule_collider.h"
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

using SyncTest = PhysicsTest;

TEST_F(SyncTest, FreeFallFollowsGravity) {
  GameObject& box = Box("box", {0.f, 10.f, 0.f});
  Step(50);  // one second
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  EXPECT_NEAR(rb.velocity().y, PhysicsWorld::kGravity, 0.05f);
  // Semi-implicit Euler over 50 steps: 9.81 * 0.02^2 * (50 * 51 / 2).
  EXPECT_NEAR(box.transform.position().y, 10.f - 9.81f * 0.0004f * 1275.f, 0.05f);
  EXPECT_EQ(physics.stepCount(), 50u);
}

TEST_F(SyncTest, BoxComesToRestOnGroundAndSleeps) {
  Ground();
  GameObject& box = Box("box", {0.f, 2.f, 0.f});
  Step(200);
  EXPECT_NEAR(box.transform.position().y, 0.5f, 0.03f);
  EXPECT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(SyncTest, NoGravitySwitchAndDisabledRigidbody) {
  GameObject& floating = Box("floating", {0.f, 5.f, 0.f});
  floating.GetComponent<Rigidbody>()->useGravity = false;
  Step(20);
  EXPECT_FLOAT_EQ(floating.transform.position().y, 5.f);
  floating.GetComponent<Rigidbody>()->useGravity = true;
  Step(20);
  EXPECT_LT(floating.transform.position().y, 4.9f);
}

TEST_F(SyncTest, MovingTheObjectTeleportsTheBody) {
  Ground();
  GameObject& box = Box("box", {0.f, 0.5f, 0.f});
  GameObject& wall = StaticBox("wall", {0.f, 0.5f, 20.f});
  Step(5);
  box.transform.SetPosition({3.f, 0.5f, 7.f});
  wall.transform.SetPosition({3.f, 0.5f, 10.f});
  Step(1);
  EXPECT_NEAR(box.transform.position().x, 3.f, 1e-3f);
  EXPECT_NEAR(box.transform.position().z, 7.f, 1e-3f);
  // The moved wall is where its object is: a ray finds it there.
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({3.f, 0.5f, 8.f}, kVecForward, hit, 10.f));
  EXPECT_EQ(hit.gameObject, &wall);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

// Moving a body only moves it: its rotation stays Bullet's own to the bit, not the
// object's rounded copy of it. Each moved box has a twin left alone; Bullet turns
// both alike, so they must stay bit for bit the same.
TEST_F(SyncTest, MovingOnlyThePositionKeepsTheBodysOwnRotation) {
  std::vector<std::pair<GameObject*, GameObject*>> twins;
  for (int i = 0; i < 24; ++i) {
    const Vec3 euler{7.f * i + 3.f, 29.f * i + 11.f, 13.f * i + 5.f};
    auto make = [&](float z) {
      GameObject& box = Box("box", {3.f * i, 5.f, z});
      box.transform.SetEulerAngles(euler);
      Rigidbody& rb = *box.GetComponent<Rigidbody>();
      rb.useGravity = false;
      rb.SetAngularVelocity({0.3f, 1.f, 0.2f});
      return &box;
    };
    twins.push_back({make(0.f), make(20.f)});
  }
  Step(3);
  for (auto [moved, still] : twins) moved->transform.SetPosition(moved->transform.position() + Vec3(0.5f, 0.25f, -2.f));
  Step(2);
  for (auto [moved, still] : twins) {
    const Quat a = moved->transform.rotation(), b = still->transform.rotation();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(Quat)), 0) << "box at x " << still->transform.position().x;
    EXPECT_NEAR(moved->transform.position().z, still->transform.position().z - 22.f, 1e-4f);
  }
}

TEST_F(SyncTest, VelocityDrivenCarWithFrozenTiltStaysUpright) {
  Ground();
  GameObject& car = Box("car", {0.f, 0.5f, 0.f}, {2.f, 1.f, 4.f}, 9, 1000.f);
  Rigidbody& rb = *car.GetComponent<Rigidbody>();
  rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  // Into a wall at an angle, steering all the time: it must not tip.
  StaticBox("wall", {0.f, 1.f, 12.f}, {40.f, 2.f, 1.f});
  for (int i = 0; i < 150; ++i) {
    rb.SetVelocity(car.transform.forward() * 10.f);
    rb.SetAngularVelocity({0.f, 0.5f, 0.f});
    Step();
  }
  const Vec3 up = car.transform.up();
  EXPECT_GT(up.y, 0.999f);
  EXPECT_NEAR(car.transform.position().y, 0.5f, 0.05f);
}

TEST_F(SyncTest, FrozenPositionAxisDoesNotMove) {
  GameObject& box = Box("box", {0.f, 5.f, 0.f});
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  rb.constraints = RigidbodyConstraints::FreezePositionY;
  rb.useGravity = true;
  Step();
  rb.SetVelocity({1.f, 5.f, 0.f});
  Step(10);
  EXPECT_FLOAT_EQ(box.transform.position().y, 5.f);
  EXPECT_NEAR(box.transform.position().x, 0.2f, 1e-3f);
}

TEST_F(SyncTest, KinematicMovePositionPushesDynamicBodies) {
  Ground();
  GameObject& pusher = Box("pusher", {-3.f, 0.5f, 0.f}, {1.f, 1.f, 3.f});
  Rigidbody& prb = *pusher.GetComponent<Rigidbody>();
  prb.isKinematic = true;
  GameObject& crate = Box("crate", {0.f, 0.5f, 0.f});
  Step(5);
  for (int i = 0; i < 50; ++i) {
    prb.MovePosition(pusher.transform.position() + Vec3(0.1f, 0.f, 0.f));
    Step();
  }
  EXPECT_NEAR(pusher.transform.position().x, 2.f, 1e-3f);  // moved exactly as told
  EXPECT_GT(crate.transform.position().x, 2.4f);           // and pushed the crate ahead
  EXPECT_FALSE(crate.GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(SyncTest, KinematicSwitchFreezesAndReleases) {
  GameObject& box = Box("box", {0.f, 10.f, 0.f});
  Rigidbody& rb = *box.GetComponent<Rigidbody>();
  Step(10);
  rb.isKinematic = true;
  Step();
  const float y = box.transform.position().y;
  Step(10);
  EXPECT_FLOAT_EQ(box.transform.position().y, y);
  rb.isKinematic = false;
  Step(10);
  EXPECT_LT(box.transform.position().y, y - 0.1f);
}

TEST_F(SyncTest, ChildCollidersMakeOneCompoundBody) {
  Ground();
  GameObject& car = world.CreateObject("car");
  car.transform.SetPosition({0.f, 3.f, 0.f});
  car.AddComponent<Rigidbody>();
  GameObject& left = world.CreateObject("left", &car);
  left.transform.SetLocalPosition({-2.f, 0.f, 0.f});
  left.AddComponent<BoxCollider>();
  GameObject& right = world.CreateObject("right", &car);
  right.transform.SetLocalPosition({2.f, 0.f, 0.f});
  right.AddComponent<SphereCollider>();
  Step(150);
  EXPECT_EQ(physics.bodyCount(), 2u);  // ground + one compound
  // It rests on both ends: the box end at half a unit, the sphere at its radius.
  EXPECT_NEAR(left.transform.position().y, 0.5f, 0.05f);
  EXPECT_NEAR(right.transform.position().y, 0.5f, 0.05f);
  EXPECT_EQ(left.GetComponent<BoxCollider>()->attachedRigidbody(), car.GetComponent<Rigidbody>());
  // A ray names the child collider it hit.
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({2.f, 5.f, 0.f}, -kVecUp, hit));
  EXPECT_EQ(hit.collider, right.GetComponent<SphereCollider>());
  EXPECT_EQ(hit.gameObject, &car);
}

// A collider deep in a hierarchy follows whatever moves above it: the grandparent,
// the parent, a change of parent; and stays put while nothing does.
TEST_F(SyncTest, ColliderBelowMovingAncestorsFollowsThem) {
  GameObject& stage = world.CreateObject("stage");
  GameObject& tile = world.CreateObject("tile", &stage);
  tile.transform.SetLocalPosition({10.f, 0.f, 0.f});
  GameObject& wall = StaticBox("wall", kVecZero);
  wall.SetParent(&tile, false);
  wall.transform.SetLocalPosition({0.f, 0.5f, 0.f});
  auto hitAt = [&](float x) {
    RaycastHit hit;
    return physics.Raycast({x, 10.f, 0.f}, -kVecUp, hit) && hit.gameObject == &wall;
  };
  Step();
  EXPECT_TRUE(hitAt(10.f));
  stage.transform.SetPosition({5.f, 0.f, 0.f});
  Step();
  EXPECT_TRUE(hitAt(15.f));
  EXPECT_FALSE(hitAt(10.f));
  tile.transform.SetLocalPosition({-20.f, 0.f, 0.f});
  Step();
  EXPECT_TRUE(hitAt(-15.f));
  GameObject& other = world.CreateObject("other");
  other.transform.SetPosition({40.f, 0.f, 0.f});
  wall.SetParent(&other, false);
  Step();
  EXPECT_TRUE(hitAt(40.f));
  Step(3);
  EXPECT_TRUE(hitAt(40.f));
}

// A collider below its body's object, moved, scaled or turned there (or through
// an object between them), reshapes the body on the next step.
TEST_F(SyncTest, CompoundChildMovedBelowItsBodyReshapesIt) {
  GameObject& car = world.CreateObject("car");
  car.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& mount = world.CreateObject("mount", &car);
  GameObject& part = world.CreateObject("part", &mount);
  part.transform.SetLocalPosition({2.f, 0.f, 0.f});
  part.AddComponent<BoxCollider>();
  auto hits = [&](float x, float z) {
    RaycastHit hit;
    return physics.Raycast({x, 10.f, z}, -kVecUp, hit) && hit.collider == part.GetComponent<BoxCollider>();
  };
  Step();
  EXPECT_TRUE(hits(2.f, 0.f));
  mount.transform.SetLocalPosition({0.f, 0.f, 5.f});
  Step();
  EXPECT_TRUE(hits(2.f, 5.f));
  EXPECT_FALSE(hits(2.f, 0.f));
  part.transform.SetLocalScale(Vec3(3.f));
  Step();
  EXPECT_TRUE(hits(3.3f, 5.f));
  mount.transform.SetLocalEulerAngles({0.f, 90.f, 0.f});
  Step();
  EXPECT_TRUE(hits(0.f, 3.f));  // (2, 0, 0) turned a quarter about up
  EXPECT_FALSE(hits(3.3f, 5.f));
  Step(3);  // and nothing changes while nothing moves
  EXPECT_TRUE(hits(0.f, 3.f));
}

TEST_F(SyncTest, ScaleAndSizeChangesRebuildTheShape) {
  GameObject& box = StaticBox("box", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0.f, 10.f, 0.f}, -kVecUp, hit));
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
  box.transform.SetLocalScale(Vec3(0.5f));
  ASSERT_TRUE(physics.Raycast({0.f, 10.f, 0.f}, -kVecUp, hit));
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);  // not before a step
  Step();
  ASSERT_TRUE(physics.Raycast({0.f, 10.f, 0.f}, -kVecUp, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  box.GetComponent<BoxCollider>()->size = {8.f, 8.f, 8.f};
  Step();
  ASSERT_TRUE(physics.Raycast({0.f, 10.f, 0.f}, -kVecUp, hit));
  EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
}

TEST_F(SyncTest, RigidbodyAddedLaterTakesOverItsStaticCollider) {
  Ground();
  GameObject& part = StaticBox("part", {0.f, 3.f, 0.f});
  Step(5);
  EXPECT_FLOAT_EQ(part.transform.position().y, 3.f);
  part.AddComponent<Rigidbody>();
  Step(100);
  EXPECT_NEAR(part.transform.position().y, 0.5f, 0.05f);
  EXPECT_EQ(physics.bodyCount(), 2u);
}

TEST_F(SyncTest, DeactivatedObjectLeavesTheWorldAndComesBack) {
  GameObject& box = StaticBox("box", {0.f, 0.f, 0.f});
  RaycastHit hit;
  EXPECT_TRUE(physics.Raycast({0.f, 5.f, 0.f}, -kVecUp, hit));
  box.SetActive(false);
  EXPECT_FALSE(physics.Raycast({0.f, 5.f, 0.f}, -kVecUp, hit));
  EXPECT_EQ(physics.bodyCount(), 0u);
  box.SetActive(true);
  EXPECT_TRUE(physics.Raycast({0.f, 5.f, 0.f}, -kVecUp, hit));
  box.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast({0.f, 5.f, 0.f}, -kVecUp, hit));
  world.Destroy(&box);
  Step();
  EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(SyncTest, TemplateCopiesGetTheirOwnBodies) {
  GameObject& tmpl = world.CreateTemplate("crate");
  tmpl.AddComponent<BoxCollider>();
  tmpl.AddComponent<Rigidbody>().mass = 3.f;
  Step();
  EXPECT_EQ(physics.bodyCount(), 0u);  // templates are never in the world
  GameObject* a = world.Instantiate(tmpl, {0.f, 5.f, 0.f}, kQuatIdentity);
  GameObject* b = world.Instantiate(tmpl, {5.f, 5.f, 0.f}, kQuatIdentity);
  Step(10);
  EXPECT_EQ(physics.bodyCount(), 2u);
  EXPECT_LT(a->transform.position().y, 5.f);
  EXPECT_NEAR(b->transform.position().x, 5.f, 1e-4f);
}

TEST_F(SyncTest, SceneReloadRebuildsTheWorldAndKeepsPersistentBodies) {
  world.scenes().Register("a", [](World& w) {
    GameObject& g = w.CreateObject("ground");
    g.AddComponent<BoxCollider>().size = {100.f, 1.f, 100.f};
  });
  world.LoadSceneNow("a");
  GameObject& keeper = world.CreateObject("keeper");
  keeper.AddComponent<SphereCollider>();
  keeper.DontDestroyOnLoad();
  Step();
  EXPECT_EQ(physics.bodyCount(), 2u);
  world.LoadSceneNow("a");
  Step();
  EXPECT_EQ(physics.bodyCount(), 2u);
  RaycastHit hit;
  EXPECT_TRUE(physics.Raycast({0.f, 5.f, 0.f}, -kVecUp, hit));
  EXPECT_EQ(hit.gameObject, &keeper);
}

}  // namespace
}  // namespace pursuit::testing
