#pragma once
// Ends a pursuer left far behind: every `rate` seconds of a run in progress, a
// car more than kMaxDistance units from the player is removed quietly (counted as
// wrecked when its settings say so, and back to its pool), so the spawners can
// send fresh pursuers that can still catch up.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class MyCollision;

class DestroyDistant : public Cloneable<DestroyDistant> {
 public:
  static constexpr float kMaxDistance2 = 5000.f;  // about 70.7 units, squared

  Ref<MyCollision> myCollision;  // empty: the one on this object
  float rate = 2.f;
  float next = 2.f;

  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
