#pragma once
// The near zone round the player's car: a trigger volume on a child of the car.
// While a pursuer is inside, the car's turbo stays full (the thrill of a close
// chase); objects on the pulled layer (coins) inside drift to the car; and a
// pursuer leaving the zone skids for a moment, so near misses overshoot.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "world/collision_layers.h"

namespace pursuit {

class CarCtrl;

class PlayerScore : public Cloneable<PlayerScore> {
 public:
  // Units per second of game time at which pulled objects come in.
  static constexpr float kPullSpeed = 30.f;

  bool cops = true;  // pursuers are in play (the game manager says at first activation)
  Ref<CarCtrl> myCtrl;

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void RemapRefs(RefRemap& remap) override { remap(myCtrl); }
};

}  // namespace pursuit
