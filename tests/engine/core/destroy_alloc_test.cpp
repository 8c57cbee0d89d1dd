// Destroying objects made earlier costs the frame no allocation: a chase throws
// away wrecks and spent effects every few frames.
#include <gtest/gtest.h>

#include <vector>

#include "allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {

// Destroys one more object of a shared list on its own destruction, so that a
// sweep has handlers that queue more while it runs.
class TakesOneAlong : public Cloneable<TakesOneAlong> {
 public:
  std::vector<GameObject*>* more = nullptr;
  void OnDestroy() override {
    if (more && !more->empty()) {
      world().Destroy(more->back());
      more->pop_back();
    }
  }
};

TEST(DestroyAllocTest, FramesThatDestroyAllocateNothing) {
  std::vector<GameObject*> objects, followers;  // outlive the world's teardown
  World world;
  for (int i = 0; i < 40; ++i) {
    GameObject& go = world.CreateObject("crate");
    world.CreateObject("part", &go);
    go.AddComponent<TakesOneAlong>().more = &followers;
    objects.push_back(&go);
    followers.push_back(&world.CreateObject("follower"));
  }
  followers.reserve(followers.size());
  world.Frame(1.0 / 60.0);
  // The first frames give the world's lists their room.
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) world.Destroy(objects[objects.size() - 1 - k]);
    objects.resize(objects.size() - 3);
    world.Frame(1.0 / 60.0);
  }
  const size_t before = world.objectCount();
  size_t crates = 0;
  testing::StartCountingAllocations();
  while (objects.size() >= 3) {
    for (int k = 0; k < 3; ++k) world.Destroy(objects[objects.size() - 1 - k]);
    objects.resize(objects.size() - 3);
    crates += 3;
    world.Frame(1.0 / 60.0);
  }
  EXPECT_EQ(testing::StopCountingAllocations(), 0u);
  // Each crate went with its part and took a follower along.
  EXPECT_EQ(before - world.objectCount(), crates * 3);
  followers.clear();  // the rest go with the world, taking nothing along
}

}  // namespace
}  // namespace pursuit
