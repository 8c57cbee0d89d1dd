/*
 * Counts steps towards a master: a step registers once in Start, reports its touch through
 * StepDone and goes, and the master follows when stepsDone reaches stepCount.
 */
#include "setpieces/trigger_step.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "setpieces/setpiece_calls.h"

namespace pursuit {

void TriggerStep::Start() {
  if (isMaster || registered_) return;
  registered_ = true;
  if (TriggerStep* m = master.get()) ++m->stepCount;
}

void TriggerStep::OnEnable() {
  isDone = false;
  // stepCount stays, because registered_ keeps the steps from counting themselves again when they
  // are re-enabled.
  if (isMaster) stepsDone = 0;
}

void TriggerStep::OnTriggerEnter(Collider& other) {
  if (isMaster || isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  setpieces::Pooled("flash", transform().position());
  if (TriggerStep* m = master.get()) m->StepDone();
  gameObject().SetActive(false);
}

void TriggerStep::StepDone() {
  ++stepsDone;
  transform().Rotate({0.f, kTurnPerStep, 0.f});
  if (stepsDone < stepCount) return;
  log::Dev("Unlocking...");
  gameObject().SetActive(false);
}

}  // namespace pursuit
