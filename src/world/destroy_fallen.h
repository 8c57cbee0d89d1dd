#pragma once
// Takes away what fell off the stage: once its object is below kFallHeight it
// is deactivated, once per activation. A pursuer that spawned past the loaded
// tiles, or whose tile was unloaded under it, would otherwise fall for ever and
// still count as chasing.
#include "engine/core/component.h"

namespace pursuit {

class DestroyFallen : public Cloneable<DestroyFallen> {
 public:
  static constexpr float kFallHeight = -2.f;
  bool fallen = false;

  void OnEnable() override { fallen = false; }
  void Update() override;
};

}  // namespace pursuit
