// Objects made long before they are needed and kept switched off (effect pools,
// stage tiles) get their bodies when they are made: switching each on for the
// first time in a chase allocates nothing, the prepared body behaves as a body
// built on the spot, and nobody else takes it while its object waits.
#include <vector>

#include "allocation_counter.h"
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

class Plain : public Cloneable<Plain> {};

struct PreparedCase {
  const char* name;
  // Builds the switched-off object's parts below `root`.
  void (*build)(World& world, GameObject& root);
  float rayX;  // a ray straight down at this x beside the root
  float top;   // meets the object at this height above the root
};

void PrintTo(const PreparedCase& c, std::ostream* os) { *os << c.name; }

// An effect's crate: one simulated box.
void DynamicBox(World&, GameObject& root) {
  root.AddComponent<Rigidbody>().useGravity = false;
  root.AddComponent<BoxCollider>().size = {1.f, 2.f, 1.f};
}

// A car: a compound of two scaled parts and a trigger riding on it.
void CompoundCar(World& world, GameObject& root) {
  auto& body = root.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.centerOfMass = {0.f, -0.2f, 0.f};
  for (float x : {-1.f, 1.f}) {
    GameObject& part = world.CreateObject("part", &root);
    part.transform.SetLocalPosition({x, 0.f, 0.f});
    part.transform.SetLocalScale({1.f, 3.f, 1.f});
    part.AddComponent<BoxCollider>().size = {1.f, 1.f, 1.f};
  }
  GameObject& sensor = world.CreateObject("sensor", &root);
  auto& trigger = sensor.AddComponent<SphereCollider>();
  trigger.radius = 2.f;
  trigger.isTrigger = true;
}

// A stage tile: static scenery in a hierarchy, one part switched off for good
// (it must not be given a body), one with two colliders.
void StaticTile(World& world, GameObject& root) {
  root.AddComponent<BoxCollider>().size = {6.f, 1.f, 6.f};
  for (float x : {-2.f, 0.f, 2.f}) {
    GameObject& wall = world.CreateObject("wall", &root);
    wall.transform.SetLocalPosition({x, 1.f, 2.5f});
    wall.AddComponent<BoxCollider>().size = {1.f, 1.f, 1.f};
  }
  GameObject& post = world.CreateObject("post", &root);
  post.transform.SetLocalPosition({0.f, 0.f, -2.5f});
  post.AddComponent<BoxCollider>().size = {0.5f, 4.f, 0.5f};
  post.AddComponent<SphereCollider>().radius = 0.5f;
  GameObject& hidden = world.CreateObject("hidden", &root);
  hidden.AddComponent<BoxCollider>().size = {1.f, 20.f, 1.f};
  hidden.SetActive(false);
}

const PreparedCase kCases[] = {
    {"DynamicBox", DynamicBox, 0.f, 1.f},
    {"CompoundCar", CompoundCar, 1.f, 1.5f},
    {"StaticTile", StaticTile, 0.f, 0.5f},
};

class PreparedBodyTest : public PhysicsTest, public ::testing::WithParamInterface<PreparedCase> {
 protected:
  static constexpr int kCopies = 20;
  std::vector<GameObject*> pool;

  GameObject& MakeSwitchedOff(int i) {
    GameObject& root = world.CreateObject("pooled");
    root.SetActive(false);
    root.transform.SetPosition({static_cast<float>(i) * 20.f, 0.f, 0.f});
    GetParam().build(world, root);
    return root;
  }

  void MakePool() {
    // The world's own lists (live components, start queue, activation stack) grow
    // to the most ever switched on at once: plain objects, on once and then
    // destroyed, give them their room and leave no bodies behind, so that only
    // the bodies are counted.
    GameObject& room = world.CreateObject("room");
    room.SetActive(false);
    for (int i = 0; i < 400; ++i) world.CreateObject("plain", &room).AddComponent<Plain>();
    room.SetActive(true);
    Step();
    world.Destroy(&room);
    Step();
    ASSERT_EQ(physics.spareBodyCount(), 0u);
    for (int i = 0; i < kCopies; ++i) {
      pool.push_back(&MakeSwitchedOff(i));
      physics.Prepare(*pool.back());
    }
    Step(3);  // the step's own lists take their room
  }

  // A ray from above meets the object's prepared shape where a body built on
  // the spot would have it.
  void ExpectShapeInPlace(const GameObject& root) {
    const Vec3 p = root.transform.position();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(p + Vec3(GetParam().rayX, 10.f, 0.f), {0.f, -1.f, 0.f}, hit,
                                PhysicsWorld::kMaxQueryDistance, kAllLayers,
                                QueryTriggers::Ignore));
    EXPECT_NEAR(hit.point.y, p.y + GetParam().top, 1e-4f);
  }

  // Switches every pool copy on, one a step, each with its shape checked; returns
  // the allocations those steps made.
  size_t SwitchPoolOnCountingAllocations() {
    size_t during = 0;
    for (GameObject* go : pool) {
      StartCountingAllocations();
      go->SetActive(true);
      Step();
      during += StopCountingAllocations();
      ExpectShapeInPlace(*go);
    }
    return during;
  }

  // Switches on the parts each copy keeps switched off (a tile's late props, a
  // hidden post), one a step; returns the allocations those steps made.
  size_t SwitchHiddenPartsOnCountingAllocations() {
    size_t during = 0;
    for (GameObject* go : pool) {
      for (GameObject* part : go->children()) {
        if (part->activeSelf()) continue;
        StartCountingAllocations();
        part->SetActive(true);
        Step();
        during += StopCountingAllocations();
      }
    }
    return during;
  }
};

TEST_P(PreparedBodyTest, FirstLifeOfEachCopyAllocatesNothing) {
  MakePool();
  ASSERT_GT(physics.spareBodyCount(), 0u);
  EXPECT_EQ(SwitchPoolOnCountingAllocations(), 0u);
  // Parts that stayed off have their bodies waiting too, for when they come on.
  EXPECT_EQ(SwitchHiddenPartsOnCountingAllocations(), 0u);
  EXPECT_EQ(physics.spareBodyCount(), 0u) << "every copy took its own spare";
}

TEST_P(PreparedBodyTest, PreparingTwiceKeepsOneSetOfSpares) {
  GameObject& root = MakeSwitchedOff(0);
  physics.Prepare(root);
  const size_t once = physics.spareBodyCount();
  physics.Prepare(root);
  EXPECT_EQ(physics.spareBodyCount(), once);
}

// Other objects made meanwhile (staying, switched on and off, destroyed) do not
// take a waiting object's spares; once it is destroyed, its spares serve others.
TEST_P(PreparedBodyTest, SparesWaitForTheirOwnObject) {
  MakePool();
  for (int round = 0; round < 10; ++round) {
    const float y = 50.f + static_cast<float>(round) * 10.f;
    GameObject& stays = world.CreateObject("stays");
    stays.transform.SetPosition({0.f, y, 0.f});
    if (round % 2) stays.AddComponent<Rigidbody>().useGravity = false;
    stays.AddComponent<BoxCollider>().size = {3.f, 3.f, 3.f};
    GameObject& destroyed = MakeSwitchedOff(round);
    destroyed.transform.SetPosition({0.f, -y, 0.f});
    destroyed.SetActive(true);
    GameObject& comesAndGoes = MakeSwitchedOff(round);
    comesAndGoes.transform.SetPosition({0.f, -y, 50.f});
    comesAndGoes.SetActive(true);
    Step();
    comesAndGoes.SetActive(false);
    world.Destroy(&destroyed);
    Step();
  }

  EXPECT_EQ(SwitchPoolOnCountingAllocations(), 0u);

  // A destroyed object's spares go to the next ones.
  const size_t before = physics.spareBodyCount();
  for (GameObject* go : pool) go->SetActive(false);
  Step();
  ASSERT_GT(physics.spareBodyCount(), before);
  const size_t waiting = physics.spareBodyCount();
  world.Destroy(pool[0]);
  Step();
  GameObject& next = MakeSwitchedOff(0);
  next.SetActive(true);
  Step();
  EXPECT_LT(physics.spareBodyCount(), waiting) << "the new object took a freed spare";
}

INSTANTIATE_TEST_SUITE_P(Objects, PreparedBodyTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pursuit::testing
