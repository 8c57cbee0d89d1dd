#pragma once
// Destroys its object `delay` seconds of real time after creation: it ends on
// time through pauses and slow motion alike.
#include "engine/core/component.h"

namespace pursuit {

class DestroyDelayPaused : public Cloneable<DestroyDelayPaused> {
 public:
  float delay = 0.8f;
  double destroyAt = 0.0;  // real time

  void Awake() override;
  void Update() override;
};

}  // namespace pursuit
