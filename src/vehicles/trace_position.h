#pragma once
// Sits an object on another one: each frame it moves to its target's position,
// and once the target is gone or switched off it switches its own object off
// (a fire on a burning car goes out with the car).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class TracePosition : public Cloneable<TracePosition> {
 public:
  ObjectRef target;

  void SetTarget(GameObject* node) { target = node; }
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
