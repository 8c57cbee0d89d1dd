#pragma once
// A speed-boost lane: arrows on the road that give the player's car a short
// burst of speed when it drives over them the way they point (within 60
// degrees), while time runs at its normal pace.
#include "engine/core/component.h"

namespace pursuit {

class TurboArrow : public Cloneable<TurboArrow> {
 public:
  static constexpr float kMaxAngle = 60.f;
  float timer = 0.5f;
  bool requireSameDirection = true;
  int boosts = 0;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace pursuit
