// Scenes, persistent objects, singletons, searches and the random generator.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/checksum.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {

// A singleton that outlives scene changes. The first one to wake claims the place in the world; a
// later one finds it taken and dooms its own object.
class Manager : public Cloneable<Manager> {
 public:
  static Manager* Instance() { return World::current()->Instance<Manager>(); }
  void Awake() override {
    if (!world().ClaimInstance(this)) {
      world().Destroy(&gameObject());
      // Leaves before DontDestroyOnLoad, so a duplicate is never marked persistent.
      return;
    }
    gameObject().DontDestroyOnLoad();
  }
};

TEST(WorldTest, ScenesReplaceObjectsButKeepPersistentOnes) {
  World world;
  world.scenes().Register("a", [](World& w) {
    w.CreateObject("fromA").tag = "Enemy";
    w.CreateObject("manager").AddComponent<Manager>();
  });
  world.scenes().Register("b", [](World& w) { w.CreateObject("fromB"); });
  ASSERT_TRUE(world.LoadSceneNow("a"));
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(world.FindWithTag("Enemy"), nullptr);

  // LoadScene only notes the change, while LoadSceneNow above switches before it returns.
  EXPECT_TRUE(world.LoadScene("b"));
  EXPECT_EQ(world.sceneName(), "a") << "the change waits for the end of the frame";
  world.Frame(0.0);
  EXPECT_EQ(world.sceneName(), "b");
  EXPECT_EQ(world.Find("fromA"), nullptr);
  EXPECT_NE(world.Find("fromB"), nullptr);
  EXPECT_EQ(Manager::Instance(), first) << "the persistent manager survives";

  // Loading "a" again makes a second manager, which removes itself.
  world.LoadSceneNow("a");
  // The second manager only asked for its destruction in Awake, so a frame has to pass before the
  // count is back to one.
  world.Frame(0.0);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
}

TEST(WorldTest, UnknownSceneIsRefusedWithAMessage) {
  World world;
  std::string said;
  // The sink writes to a local string, so it must be taken out again before the test ends.
  log::SetSink([&](std::string_view, std::string_view line) { said = line; });
  EXPECT_FALSE(world.LoadScene("nowhere"));
  EXPECT_FALSE(world.LoadSceneNow("nowhere"));
  log::SetSink(nullptr);
  EXPECT_NE(said.find("nowhere"), std::string::npos);
  EXPECT_EQ(world.sceneName(), "");
}

TEST(WorldTest, SingletonGoesWithItsObject) {
  World world;
  GameObject& go = world.CreateObject("m");
  go.AddComponent<Manager>();
  EXPECT_NE(Manager::Instance(), nullptr);
  world.Destroy(&go);
  world.Frame(0.0);
  // The claim ends with the component. Instance() must answer null here and not a dangling
  // pointer, or a later manager could not take the place.
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(WorldTest, FindSkipsInactiveUnlessAsked) {
  World world;
  GameObject& a = world.CreateObject("a");
  a.tag = "Enemy";
  GameObject& b = world.CreateObject("b");
  b.tag = "Enemy";
  b.SetActive(false);
  EXPECT_EQ(world.FindGameObjectsWithTag("Enemy").size(), 1u);
  EXPECT_EQ(world.Find("b"), nullptr);
  EXPECT_EQ(world.Find("b", true), &b);
  EXPECT_EQ(world.FindObjectOfType<Manager>(), nullptr);
}

TEST(WorldTest, LayersOutsideTheRangeAreRefused) {
  World world;
  GameObject& a = world.CreateObject("a");
  a.SetLayer(17);
  a.SetLayer(32);
  a.SetLayer(-1);
  // Bad layers are ignored, not clamped: 32 does not become 31 and -1 does not become 0.
  EXPECT_EQ(a.layer(), 17);
}

TEST(RandomTest, RangesAndDeterminism) {
  // r and same share a seed and must make the same draws in the same order to stay equal. other
  // only has to differ somewhere along the way.
  Random r(42), same(42), other(43);
  std::set<int> ints;
  // The limits start the wrong way round, so the first draw replaces both.
  float lo = 1e9f, hi = -1e9f;
  bool differs = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.Range(3, 7);
    EXPECT_EQ(v, same.Range(3, 7));
    differs |= v != other.Range(3, 7);
    ints.insert(v);
    const float f = r.Range(-2.f, 2.f);
    // The result is thrown away. The draw keeps same level with r, or the whole numbers of the
    // next pass would no longer match.
    same.Range(-2.f, 2.f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6})) << "whole ranges exclude the upper end";
  EXPECT_GE(lo, -2.f);
  EXPECT_LE(hi, 2.f);
  EXPECT_EQ(r.Range(5, 5), 5) << "an empty range answers its start";
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(glm::length(r.InsideUnitCircle()), 1.f);
    EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.f);
    EXPECT_NEAR(glm::length(r.OnUnitSphere()), 1.f, 1e-5f);
  }
}

// Walks at random using the world's own generator, so where it ends up depends on the seed and on
// the number and order of physics steps.
class Drifter : public Cloneable<Drifter> {
 public:
  void FixedUpdate() override {
    Vec3 p = transform().position();
    p += Vec3(world().random().Range(-1.f, 1.f), 0, world().random().Range(-1.f, 1.f));
    transform().SetPosition(p);
  }
};

uint64_t RunDrifters(uint64_t seed) {
  World world(seed);
  for (int i = 0; i < 20; ++i) world.CreateObject("d" + std::to_string(i)).AddComponent<Drifter>();
  // Five seconds at 60 Hz, a frame length that does not match the 0.02 s step, so the carried
  // remainder affects the result too.
  for (int i = 0; i < 300; ++i) world.Frame(1 / 60.0);
  return WorldChecksum(world);
}

TEST(WorldTest, SameSeedSameChecksum) {
  EXPECT_EQ(RunDrifters(7), RunDrifters(7));
  // Guards against a checksum that ignores the positions, which would pass the line above with any
  // seed.
  EXPECT_NE(RunDrifters(7), RunDrifters(8));
}

struct CounterSystem : WorldSystem {
  int id = 0;
};
struct OtherSystem : WorldSystem {};

// Systems are looked up by type on every frame and remembered; a new world, or a
// system added later, must never be answered from what an earlier lookup saw.
TEST(WorldTest, SystemLookupFollowsWorldsAndAddedSystems) {
  // A new world may be given the address of the one just freed, so a lookup remembered by address
  // alone could answer with a dead system. Repeating the round gives that a chance to show.
  for (int round = 0; round < 3; ++round) {
    auto world = std::make_unique<World>();
    // Asks before the system exists, so that a remembered "none" would be caught after AddSystem.
    EXPECT_EQ(world->system<CounterSystem>(), nullptr);
    auto& counter = world->AddSystem<CounterSystem>();
    counter.id = round;
    ASSERT_EQ(world->system<CounterSystem>(), &counter);
    EXPECT_EQ(world->system<OtherSystem>(), nullptr);
    // A second world alongside has its own answer.
    World second;
    EXPECT_EQ(second.system<CounterSystem>(), nullptr);
    // Asked again after the second world's lookup. The id shows that this is the system of the
    // current round.
    EXPECT_EQ(world->system<CounterSystem>()->id, round);
  }
}

}  // namespace
}  // namespace pursuit
