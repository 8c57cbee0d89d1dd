#pragma once
// A dazing trigger: the first pursuer to drive into it is dazed for a moment
// (it wobbles and loses its way) and the trigger re-arms shortly after.
#include "engine/core/component.h"

namespace pursuit {

class TriggerDizzy : public Cloneable<TriggerDizzy> {
 public:
  static constexpr float kDizzySeconds = 0.75f;

  bool isDone = false;  // disarmed until the re-arm delay has passed
  float freq = 0.99f;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace pursuit
