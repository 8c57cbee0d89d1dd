#pragma once
// A world with the tween system, for the animation components, stepped by a fixed frame.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace pursuit {

class TweenWorld : public ::testing::Test {
 protected:
  explicit TweenWorld(uint64_t seed) : world(seed) { world.AddSystem<TweenSystem>(world); }
  void Run(double seconds, double dt = 0.01) {
    for (double t = 0.0; t < seconds - 1e-9; t += dt) world.Frame(dt);
  }
  World world;
};

}  // namespace pursuit
