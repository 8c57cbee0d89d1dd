#pragma once
// Deactivates its object a moment of real time after it appears, also while the
// game is slowed or paused (a click flash over the stopped menus).
#include "engine/core/component.h"

namespace pursuit {

class DisableSoon : public Cloneable<DisableSoon> {
 public:
  float delay = 0.25f;
  double disableAt = 0.0;  // real time

  void OnEnable() override;
  void Update() override;
};

}  // namespace pursuit
