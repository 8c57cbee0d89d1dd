#pragma once
// Deactivates a short-lived object after its lifespan. With `randomize` each life
// draws a new span between half the last one and the last one, so a reused
// object's lives only ever get shorter.
#include "engine/core/component.h"

namespace pursuit {

class ObjectDestroyer : public Cloneable<ObjectDestroyer> {
 public:
  float lifespan = 1.9f;
  bool randomize = false;

  void OnEnable() override;
  void OnDisable() override { CancelInvoke("End"); }
};

}  // namespace pursuit
