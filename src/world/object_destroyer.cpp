/*
 * Each enable starts a named timer that deactivates the object; disabling it sooner cancels that.
 */
#include "world/object_destroyer.h"

#include "engine/core/world.h"

namespace pursuit {

void ObjectDestroyer::OnEnable() {
  if (randomize) lifespan = world().random().Range(lifespan * 0.5f, lifespan);
  Invoke("End", lifespan, [this] { gameObject().SetActive(false); });
}

}  // namespace pursuit
