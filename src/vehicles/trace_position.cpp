/*
 * Copies the target's world position each frame, leaving rotation alone; an unset or inactive
 * target deactivates this object instead.
 */
#include "vehicles/trace_position.h"

#include "engine/core/game_object.h"

namespace pursuit {

void TracePosition::Update() {
  const GameObject* t = target.get();
  if (!t || !t->activeInHierarchy()) {
    gameObject().SetActive(false);
    return;
  }
  transform().SetPosition(t->transform.position());
}

void TracePosition::RemapRefs(RefRemap& remap) { remap(target); }

}  // namespace pursuit
