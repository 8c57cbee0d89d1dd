#pragma once
// Turns its object about its own up axis, `degreesPerSecond` of game time: a
// helicopter's rotor, the blades.
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace pursuit {

class Spin : public Cloneable<Spin> {
 public:
  float degreesPerSecond = 720.f;

  void Update() override {
    transform().Rotate({0.f, degreesPerSecond * world().time().deltaTime(), 0.f});
  }
};

}  // namespace pursuit
