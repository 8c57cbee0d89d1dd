// Two worlds built and driven the same way stay bit-identical, events included.
#include <bit>
#include <cstring>

#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

// A busy little scene: cars driven by velocity, props they knock about, a
// trigger that counts visitors, explosions now and then.
struct Scene {
  // Declared before world, so it is destroyed after it: the EventLog components in that world hold
  // this vector's address. For the same reason a Scene must stay where it was built, which the
  // test ensures by making it on the heap.
  std::vector<std::string> events;
  World world{7};
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  std::vector<GameObject*> cars, props;

  Scene() {
    // Props pass through one another and react only to the ground, the cars, the zone and the
    // blasts.
    physics.SetLayerCollision(12, 12, false);
    GameObject& ground = world.CreateObject("ground");
    ground.SetLayer(8);
    ground.transform.SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<BoxCollider>().size = {200.f, 1.f, 200.f};
    GameObject& zone = world.CreateObject("zone");
    zone.transform.SetPosition({0.f, 1.f, 0.f});
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {8.f, 2.f, 8.f};
    zone.AddComponent<EventLog>().lines = &events;
    for (int i = 0; i < 8; ++i) {
      GameObject& car = world.CreateObject("car" + std::to_string(i));
      car.SetLayer(10);
      car.transform.SetPosition({-20.f + 5.f * i, 0.5f, -15.f});
      car.AddComponent<BoxCollider>().size = {2.f, 1.f, 4.f};
      auto& rb = car.AddComponent<Rigidbody>();
      rb.mass = 1000.f;
      // Only yaw is left free, so a knocked car cannot tip over and its forward direction stays
      // level.
      rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
      car.AddComponent<EventLog>().lines = &events;
      cars.push_back(&car);
    }
    for (int i = 0; i < 30; ++i) {
      GameObject& prop = world.CreateObject("prop" + std::to_string(i));
      prop.SetLayer(12);
      // i % 6 and i % 5 together differ for each i below 30, so every prop has its own column.
      // Prop 29, for example, starts at x = 15, y = 4.54, z = 12.
      prop.transform.SetPosition({-15.f + (i % 6) * 6.f, 0.5f + (i / 6) * 1.01f, (i % 5) * 3.f});
      prop.AddComponent<BoxCollider>();
      prop.AddComponent<Rigidbody>().mass = 20.f;
      props.push_back(&prop);
    }
  }

  void Run(int steps) {
    for (int s = 0; s < steps; ++s) {
      for (size_t i = 0; i < cars.size(); ++i) {
        Rigidbody& rb = *cars[i]->GetComponent<Rigidbody>();
        // Steering depends only on the step and the car's index, so both worlds get the same
        // input; at s = 0 car 2 turns at sin(2), about 0.91. Since s restarts with each call,
        // every round repeats the same steering.
        const float turn = std::sin(0.05f * s + static_cast<float>(i));
        rb.SetAngularVelocity({0.f, turn, 0.f});
        rb.SetVelocity(cars[i]->transform.forward() * 12.f);
      }
      // With 60 steps a round this holds only at s = 20, which makes one blast a round and five in
      // the whole test.
      if (s % 40 == 20) {
        for (GameObject* p : props) {
          p->GetComponent<Rigidbody>()->AddExplosionForce(8.f, {0.f, 0.f, 5.f}, 12.f, 3.f,
                                                          ForceMode::VelocityChange);
        }
      }
      world.Frame(0.02);
    }
  }

  // Nine words for each body, cars first and then props, so the same index means the same body in
  // both worlds: 38 bodies give 342 words.
  std::vector<uint32_t> State() const {
    std::vector<uint32_t> bits;
    auto put = [&](Vec3 v) {
      // Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as different, while a
      // NaN equals another with the same bits.
      for (int k = 0; k < 3; ++k) bits.push_back(std::bit_cast<uint32_t>(v[k]));
    };
    for (const auto* list : {&cars, &props}) {
      for (GameObject* go : *list) {
        put(go->transform.position());
        const Quat q = go->transform.rotation();
        put({q.x, q.y, q.z});
        put(go->GetComponent<Rigidbody>()->velocity());
      }
    }
    return bits;
  }
};

TEST(PhysicsDeterminism, TwoIdenticalWorldsStayBitIdentical) {
  auto a = std::make_unique<Scene>();
  // Something else in memory between the two, so nothing lines up by address.
  std::vector<std::unique_ptr<int[]>> filler;
  // The blocks grow from 1 to 3664 ints and live until the test ends, so the second scene is laid
  // out differently in memory. Any result that hung on the order of addresses could then show up
  // as a difference.
  for (int i = 0; i < 100; ++i) filler.push_back(std::make_unique<int[]>(37 * i + 1));
  auto b = std::make_unique<Scene>();
  for (int round = 0; round < 5; ++round) {
    a->Run(60);
    b->Run(60);
    // Checking after each round narrows a first difference down to 60 steps.
    ASSERT_EQ(a->State(), b->State()) << "after round " << round;
  }
  EXPECT_EQ(a->events, b->events);
  // Two empty logs would also be equal, so the comparison above means something only if events
  // were recorded.
  EXPECT_FALSE(a->events.empty());
  // And the scene did move: the blasts threw most props off their starting spots.
  int moved = 0;
  for (int i = 0; i < 30; ++i) {
    // This must repeat the start formula in Scene's constructor; change both together.
    const Vec3 start{-15.f + (i % 6) * 6.f, 0.5f + (i / 6) * 1.01f, (i % 5) * 3.f};
    if (glm::distance(a->props[i]->transform.position(), start) > 0.5f) ++moved;
  }
  EXPECT_GT(moved, 10);
}

}  // namespace
}  // namespace pursuit::testing
