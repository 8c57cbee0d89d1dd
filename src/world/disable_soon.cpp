/*
 * Sets a new real-time deadline at each activation and deactivates the object once it passes.
 */
#include "world/disable_soon.h"

#include "engine/core/world.h"

namespace pursuit {

void DisableSoon::OnEnable() { disableAt = world().time().realTime() + delay; }

void DisableSoon::Update() {
  if (world().time().realTime() >= disableAt) gameObject().SetActive(false);
}

}  // namespace pursuit
