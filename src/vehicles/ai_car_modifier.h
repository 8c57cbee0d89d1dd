#pragma once
// A slippery patch (the oil powerup's slicks): a trigger volume that takes the
// grip of a car crossing it down to `friction` for `timer` seconds after the
// last contact. Pursuers always feel it; the player's car only with
// `effectOnPlayer`. Nothing happens in slow motion or stopped time.
#include "engine/core/component.h"

namespace pursuit {

class AICarModifier : public Cloneable<AICarModifier> {
 public:
  float timer = 0.5f;
  float friction = 0.8f;
  bool useOilSkid = true;
  bool useTriggerStay = false;
  bool effectOnPlayer = false;
  bool requireSameDirection = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 private:
  void Apply(GameObject& car, bool splash);
};

}  // namespace pursuit
