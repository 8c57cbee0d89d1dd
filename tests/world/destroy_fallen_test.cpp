// What falls off the stage is taken away once it is below the stage, once per
// life; what stays on the ground is left alone.
#include "world/destroy_fallen.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace pursuit {
namespace {

TEST(DestroyFallen, OnlyWhatFellBelowTheStageIsTakenAway) {
  World world;
  struct Case {
    float y;
    bool kept;
  };
  for (const Case c : {Case{0.f, true}, Case{-1.9f, true}, Case{-2.1f, false}, Case{-500.f, false}}) {
    GameObject& go = world.CreateObject("Faller");
    go.AddComponent<DestroyFallen>();
    go.transform.SetPosition({3.f, c.y, 4.f});
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(go.activeSelf(), c.kept) << c.y;
  }
}

TEST(DestroyFallen, ANewLifeOnTheGroundIsNotTakenAgain) {
  World world;
  GameObject& go = world.CreateObject("Faller");
  auto& fallen = go.AddComponent<DestroyFallen>();
  go.transform.SetPosition({0.f, -3.f, 0.f});
  world.Frame(1.0 / 60.0);
  ASSERT_FALSE(go.activeSelf());
  EXPECT_TRUE(fallen.fallen);
  go.transform.SetPosition({0.f, 0.5f, 0.f});
  go.SetActive(true);
  EXPECT_FALSE(fallen.fallen);
  world.Frame(1.0 / 60.0);
  EXPECT_TRUE(go.activeSelf());
}

}  // namespace
}  // namespace pursuit
