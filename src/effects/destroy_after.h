#pragma once
// Ends a one-use effect object: it is destroyed `delay` seconds of game time
// after it first wakes (stopped time holds it), active or not by then.
#include "engine/core/component.h"

namespace pursuit {

class DestroyAfter : public Cloneable<DestroyAfter> {
 public:
  float delay = 3.f;

  void Awake() override;
};

}  // namespace pursuit
