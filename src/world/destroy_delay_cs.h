#pragma once
// Ends a pooled effect: the object deactivates itself `delay` seconds of game
// time after each activation, which hands it back to its pool. With `randomize`
// every use moves the delay by up to a fifth either way and keeps the result, so
// the lifetimes drift around the last one. Deactivation cancels a pending end.
#include "engine/core/component.h"

namespace pursuit {

class DestroyDelayCS : public Cloneable<DestroyDelayCS> {
 public:
  float delay = 3.f;
  bool randomize = false;
  // The countdown waits for TriggerDelay() instead of starting on activation.
  bool manualTrigger = false;

  void TriggerDelay();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pursuit
