#pragma once
// Ends a pursuer that drove off screen: once a camera has seen it, losing sight
// of it removes it quietly. The seen flag lasts for the component's life, so a
// reused car that was seen before goes as soon as it is out of sight again.
// Only a car really out of view goes: its renderer switched off for a moment
// (the blink of a hit, or of a car just spawned) is no loss of sight.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class MyCollision;

class DestroyInvisible : public Cloneable<DestroyInvisible> {
 public:
  Ref<MyCollision> myCollision;  // empty: the one on this object
  bool hasBeenVisible = false;

  void Awake() override;
  void OnBecameVisible() override { hasBeenVisible = true; }
  void OnBecameInvisible() override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
