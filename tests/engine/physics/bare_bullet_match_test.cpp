// Our layer adds no work of its own to Bullet's: a busy scene made through the
// components plays out bit for bit like the same bodies made directly in Bullet,
// and reading the scene (velocities, poses, queries) between steps changes nothing.
#include <btBulletDynamicsCommon.h>

#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "bare_bullet_scene.h"
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

constexpr int kCars = 10;
constexpr int kProps = 60;
constexpr float kCarSpeed = 12.f;

Vec3 CarStart(int i) { return {-20.f + 10.f * (i % 5), 0.5f, -12.f + 12.f * (i / 5)}; }
float CarYawRate(int i) { return 0.4f + 0.05f * (i % 7); }
Vec3 PropStart(int i) { return {-22.f + 4.f * (i % 12), 0.5f, -16.f + 7.f * (i / 12)}; }

struct BareScene : BareBulletScene {
  BareScene() : BareBulletScene({kCars, kProps, 60.f, kCarSpeed, CarStart, PropStart, CarYawRate}) {}
};


// Writes down each collision its body hears as (this body, the other), bodies by
// their index in the scene's list and the ground as -1.
class PairLog : public Cloneable<PairLog> {
 public:
  int self = 0;
  std::vector<std::pair<int, int>>* heard = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    const std::string& other = c.gameObject->name;
    heard->push_back({self, other == "ground" ? -1 : std::stoi(other)});
  }
};

struct OurScene {
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  std::vector<GameObject*> bodies;  // cars, then props: the bare scene's order

  GameObject& Body(Vec3 pos, Vec3 size, int layer, float mass) {
    GameObject& go = world.CreateObject(std::to_string(bodies.size()));
    go.SetLayer(layer);
    go.transform.SetPosition(pos);
    go.AddComponent<BoxCollider>().size = size;
    go.AddComponent<Rigidbody>().mass = mass;
    bodies.push_back(&go);
    return go;
  }
  OurScene() {
    GameObject& ground = world.CreateObject("ground");
    ground.SetLayer(8);
    ground.transform.SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<BoxCollider>().size = {120.f, 1.f, 120.f};
    for (int i = 0; i < kCars; ++i) {
      Body(CarStart(i), {2.f, 1.f, 4.f}, 10, 1000.f).GetComponent<Rigidbody>()->constraints =
          RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    }
    for (int i = 0; i < kProps; ++i) Body(PropStart(i), kVecOne, 12, 20.f);
  }
  void Step() { world.Frame(0.02); }
  void Drive() {
    for (int i = 0; i < kCars; ++i) {
      Vec3 v = bodies[i]->transform.forward() * kCarSpeed;
      v.y = 0.f;
      Rigidbody& rb = *bodies[i]->GetComponent<Rigidbody>();
      rb.SetAngularVelocity({0.f, CarYawRate(i), 0.f});
      rb.SetVelocity(v);
    }
  }
  // What other game code does between steps without meaning to change anything.
  void Read() {
    std::vector<Collider*> found;
    RaycastHit hit;
    for (GameObject* go : bodies) {
      Rigidbody& rb = *go->GetComponent<Rigidbody>();
      (void)rb.velocity();
      (void)rb.IsSleeping();
      (void)go->GetComponent<Collider>()->attachedRigidbody();
      // Writing back the pose it already has is not a move.
      go->transform.SetPosition(go->transform.position());
      go->transform.SetRotation(go->transform.rotation());
    }
    physics.Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, hit);
    physics.SphereCast({-30.f, 0.5f, 0.f}, 0.4f, kVecRight, hit, 60.f);
    physics.OverlapSphere({0.f, 0.5f, 0.f}, 6.f, found);
  }
  void Listen(std::vector<std::pair<int, int>>& heard) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      auto& log = bodies[i]->AddComponent<PairLog>();
      log.self = static_cast<int>(i);
      log.heard = &heard;
    }
  }
};

class BareMatchTest : public ::testing::TestWithParam<bool> {};

TEST_P(BareMatchTest, PlaysOutBitForBitLikeBareBullet) {
  const bool readers = GetParam();
  OurScene ours;
  BareScene bare;
  // Long enough for cars to plough through props and props to pile up.
  for (int step = 0; step < 240; ++step) {
    ours.Drive();
    // Between the game's own updates and the step, as other components would.
    if (readers) ours.Read();
    ours.Step();
    bare.Step();
    // The pose our layer mirrors into the objects is Bullet's, so compare Bullet's
    // own state for both: poses and velocities, through the body's velocity reads.
    std::vector<uint32_t> mine;
    for (GameObject* go : ours.bodies) {
      const Rigidbody& rb = *go->GetComponent<Rigidbody>();
      const Vec3 p = go->transform.position();
      for (const Vec3& v : {p, rb.velocity(), rb.angularVelocity()}) {
        for (int k = 0; k < 3; ++k) mine.push_back(std::bit_cast<uint32_t>(v[k]));
      }
    }
    std::vector<uint32_t> theirs;
    for (const auto& b : bare.bodies) {
      const btVector3 p = b->getWorldTransform().getOrigin();
      for (const btVector3& v : {p, b->getLinearVelocity(), b->getAngularVelocity()}) {
        for (int k = 0; k < 3; ++k) theirs.push_back(std::bit_cast<uint32_t>(v[k]));
      }
    }
    ASSERT_EQ(mine, theirs) << "after step " << step;
  }
  EXPECT_EQ(ours.physics.manifoldCount(), static_cast<size_t>(bare.dispatcher.getNumManifolds()));
  // And it was a busy scene: cars pushed props out of their rows.
  int moved = 0;
  for (int i = 0; i < kProps; ++i) {
    if (glm::distance(ours.bodies[kCars + i]->transform.position(), PropStart(i)) > 1.f) ++moved;
  }
  EXPECT_GT(moved, 10);
}

// Which bodies touch after a step, straight from Bullet's manifolds.
std::set<std::pair<int, int>> Touching(BareScene& bare) {
  std::map<const btCollisionObject*, int> index{{&bare.ground, -1}};
  for (size_t i = 0; i < bare.bodies.size(); ++i) index[bare.bodies[i].get()] = static_cast<int>(i);
  std::set<std::pair<int, int>> touching;
  for (int m = 0; m < bare.dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = bare.dispatcher.getManifoldByIndexInternal(m);
    if (manifold->getNumContacts() == 0) continue;
    const int a = index.at(manifold->getBody0()), b = index.at(manifold->getBody1());
    touching.insert({std::min(a, b), std::max(a, b)});
  }
  return touching;
}

// Contacts start and end all the time in a busy scene; each new one is heard
// exactly once by both sides, in the step it began, and nothing else is.
TEST(BareMatchEvents, EachNewContactIsHeardOnceByBothSides) {
  OurScene ours;
  BareScene bare;
  std::vector<std::pair<int, int>> heard;
  ours.Listen(heard);
  std::set<std::pair<int, int>> before;
  size_t total = 0;
  for (int step = 0; step < 240; ++step) {
    heard.clear();
    ours.Drive();
    ours.Step();
    bare.Step();
    const std::set<std::pair<int, int>> now = Touching(bare);
    std::vector<std::pair<int, int>> expected;
    for (const auto& [a, b] : now) {
      if (before.count({a, b})) continue;
      expected.push_back({b, a});
      if (a >= 0) expected.push_back({a, b});
    }
    std::sort(expected.begin(), expected.end());
    std::sort(heard.begin(), heard.end());
    ASSERT_EQ(heard, expected) << "step " << step;
    total += expected.size();
    before = now;
  }
  EXPECT_GT(total, 150u);  // the cars kept finding new props
}

INSTANTIATE_TEST_SUITE_P(Readers, BareMatchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithReaders" : "Alone"; });

}  // namespace
}  // namespace pursuit::testing
