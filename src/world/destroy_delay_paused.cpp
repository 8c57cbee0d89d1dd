/*
 * Fixes a real-time deadline once, in Awake, and compares the clock with it each Update.
 */
#include "world/destroy_delay_paused.h"

#include "engine/core/world.h"

namespace pursuit {

void DestroyDelayPaused::Awake() { destroyAt = world().time().realTime() + delay; }

void DestroyDelayPaused::Update() {
  if (world().time().realTime() >= destroyAt) world().Destroy(&gameObject());
}

}  // namespace pursuit
