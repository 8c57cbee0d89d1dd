#pragma once
// A small world with the tween system installed, and helpers to run it for a
// while in frames whose length is exact in binary (so sampled times are exact).
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace pursuit::testing {

// A component whose float a getter/setter tween drives.
struct Holder : Cloneable<Holder> {
  float value = 0.f;
};

class TweenWorld : public ::testing::Test {
 protected:
  static constexpr double kDt = 0.125;

  // Runs frames of kDt until `seconds` more real seconds have passed.
  void Run(double seconds, double dt = kDt) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
  // A tween of holder.value (0 -> end) linked to the holder.
  TweenHandle ValueTween(Holder& h, float end, float duration) {
    return Tweens::To([&h] { return h.value; }, [&h](float v) { h.value = v; }, end, duration)
        .SetLink(h);
  }
  Holder& MakeHolder(const char* name = "holder") {
    return world.CreateObject(name).AddComponent<Holder>();
  }

  World world;
  TweenSystem& tweens = world.AddSystem<TweenSystem>();
};

}  // namespace pursuit::testing
