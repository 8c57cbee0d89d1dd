/*
 * Schedules the deactivation through Invoke, on activation or on request.
 */
#include "world/destroy_delay_cs.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit {

void DestroyDelayCS::OnEnable() {
  if (!manualTrigger) TriggerDelay();
}

void DestroyDelayCS::TriggerDelay() {
  if (randomize) delay += world().random().Range(-delay / 5.f, delay / 5.f);
  // Drops a pending countdown, so triggering again restarts it instead of adding another.
  CancelInvoke("Deactivate");
  Invoke("Deactivate", delay, [this] { gameObject().SetActive(false); });
}

void DestroyDelayCS::OnDisable() { CancelInvoke(); }

}  // namespace pursuit
