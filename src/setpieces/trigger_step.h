#pragma once
// Stepping stones that open a way: each step the player's car touches flashes
// and goes, and the master (a gate, a turnstile) turns a quarter round per step;
// when every step is done the master goes too and the way is open.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class TriggerStep : public Cloneable<TriggerStep> {
 public:
  static constexpr float kTurnPerStep = 90.f;

  Ref<TriggerStep> master;
  int stepCount = 0;  // the master's: steps registered
  int stepsDone = 0;
  bool isMaster = false;
  bool isDone = false;

  void Start() override;
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override { remap(master); }

 private:
  void StepDone();
  bool registered_ = false;
};

}  // namespace pursuit
