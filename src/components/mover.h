#pragma once
// Drives its object straight ahead along its own forward axis (clouds, birds,
// a train on a loop of tiles).
#include "engine/core/component.h"

namespace pursuit {

class Mover : public Cloneable<Mover> {
 public:
  float speed = 40.f;
  void Update() override;
};

}  // namespace pursuit
