#pragma once
// Turns its object about the up axis at a steady rate of real time, so it keeps
// turning in the menus (showroom turntables, spinning signs).
#include "engine/core/component.h"

namespace pursuit {

class Rotator : public Cloneable<Rotator> {
 public:
  float speed = 90.f;  // degrees per second
  void Update() override;
};

}  // namespace pursuit
