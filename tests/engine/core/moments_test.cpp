// The order in which the world calls a component's moments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {

// Where each Recorder writes its lines. The fixture points it at its own log for the length of a
// test and sets it back to null afterwards; it owns nothing.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Cloneable<Recorder> {
 public:
  std::string id;
  explicit Recorder(std::string name = "") : id(std::move(name)) {}
  void Note(const char* moment) const {
    // The world outlives TearDown, so moments that run while it is torn down find a null pointer
    // here and are dropped.
    if (gLog) gLog->push_back(id + "." + moment);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class MomentsTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  // Hands over the lines so far and leaves the log empty, so each expectation sees only what
  // happened since the Take before it.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
  World world;
};

using Lines = std::vector<std::string>;

TEST_F(MomentsTest, ATreeRunsItsMomentsInOrder) {
  GameObject& root = world.CreateObject("root");
  root.AddComponent<Recorder>("root");
  GameObject& child = world.CreateObject("child", &root);
  child.AddComponent<Recorder>("child");
  EXPECT_EQ(Take(), (Lines{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));

  // One frame of 0.02 s: starts, one physics step, then the frame moments.
  world.Frame(0.02);
  // Each moment passes over the whole tree, parent first, before the next moment begins.
  EXPECT_EQ(Take(), (Lines{"root.Start", "child.Start", "root.FixedUpdate", "child.FixedUpdate",
                           "root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate"}));

  root.SetActive(false);
  EXPECT_EQ(Take(), (Lines{"root.OnDisable", "child.OnDisable"}));
  world.Frame(0.02);
  EXPECT_TRUE(Take().empty());

  // Only OnEnable comes back. Awake and Start belong to the first activation, and the next frame
  // shows no second Start.
  root.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"root.OnEnable", "child.OnEnable"}));

  world.Destroy(&root);
  EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
  // A frame of zero length takes no physics step but still runs Update and LateUpdate. The doomed
  // tree gets both, then goes child first, with OnDisable before OnDestroy on each object.
  world.Frame(0.0);
  EXPECT_EQ(Take(), (Lines{"root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate",
                           "child.OnDisable", "child.OnDestroy", "root.OnDisable",
                           "root.OnDestroy"}));
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(MomentsTest, AnInactiveObjectWakesOnFirstActivation) {
  GameObject& go = world.CreateObject("sleeper");
  // Inactive before the component is added, so AddComponent runs no Awake. The first activation
  // runs it, and Start follows in the next frame.
  go.SetActive(false);
  go.AddComponent<Recorder>("s");
  world.Frame(0.02);
  EXPECT_TRUE(Take().empty());
  go.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"s.Awake", "s.OnEnable"}));
  world.Frame(0.0);
  EXPECT_EQ(Take(), (Lines{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(MomentsTest, DisabledComponentGetsNoFrames) {
  GameObject& go = world.CreateObject("o");
  auto& r = go.AddComponent<Recorder>("r");
  Take();
  // Switched off before its first frame, r has not had its Start yet. That moment is kept for the
  // first frame after it is enabled again, while Awake is not repeated.
  r.SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"r.OnDisable"}));
  world.Frame(0.02);
  EXPECT_TRUE(Take().empty());
  r.SetEnabled(true);
  world.Frame(0.0);
  EXPECT_EQ(Take(), (Lines{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(MomentsTest, ATemplateRunsNoMomentsUntilCopied) {
  GameObject& tmpl = world.CreateTemplate("car");
  tmpl.AddComponent<Recorder>("t");
  world.Frame(0.02);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(world.Find("car"), nullptr) << "templates are not scene objects";
  // The copy carries the id "t" over from the template and wakes inside the call, with no frame
  // needed.
  GameObject* copy = world.Instantiate(tmpl, Vec3(1, 2, 3), kQuatIdentity);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Take(), (Lines{"t.Awake", "t.OnEnable"}));
  EXPECT_EQ(copy->transform.position(), Vec3(1, 2, 3));
  EXPECT_EQ(world.Find("car"), copy);
}

// A component that, in Update, destroys others and creates new objects.
class Meddler : public Cloneable<Meddler> {
 public:
  std::vector<ObjectRef> victims;
  int spawned = 0;
  void Update() override {
    for (auto& v : victims) world().Destroy(v.get());
    // Made while the world is still going through its Updates. The new object gets Awake and
    // OnEnable at once but no Update in this frame.
    GameObject& fresh = world().CreateObject("fresh");
    fresh.AddComponent<Recorder>("fresh" + std::to_string(spawned++));
  }
};

TEST_F(MomentsTest, DestroyAndCreateDuringIterationAreSafe) {
  GameObject& a = world.CreateObject("a");
  auto& meddler = a.AddComponent<Meddler>();
  GameObject& b = world.CreateObject("b");
  b.AddComponent<Recorder>("b");
  meddler.victims.push_back(&b);
  Take();
  world.Frame(0.0);
  // b still gets this frame (destroy is deferred); fresh0 waits for its Start.
  EXPECT_EQ(Take(), (Lines{"b.Start", "fresh0.Awake", "fresh0.OnEnable", "b.Update", "b.LateUpdate",
                           "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(meddler.victims[0]) << "a reference to a destroyed object answers gone";
  world.Frame(0.0);
  const Lines second = Take();
  ASSERT_GE(second.size(), 3u);
  // fresh0 starts before any Update runs; then a, the oldest object, updates first and creates
  // fresh1.
  EXPECT_EQ(second[0], "fresh0.Start");
  EXPECT_EQ(second[1], "fresh1.Awake");
}

TEST_F(MomentsTest, DestroyInsideOnDestroyIsSwept) {
  class Chain : public Cloneable<Chain> {
   public:
    ObjectRef next;
    void OnDestroy() override { world().Destroy(next.get()); }
  };
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  GameObject& c = world.CreateObject("c");
  // a's OnDestroy dooms b, and b's dooms c, which has no Chain and so ends the row. A single frame
  // must clear all three, so the sweep has to pick up objects doomed while it runs.
  a.AddComponent<Chain>().next = &b;
  b.AddComponent<Chain>().next = &c;
  world.Destroy(&a);
  world.Frame(0.0);
  EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
}  // namespace pursuit
