/*
 * Reads `delay` once, on waking, so set it before then.
 */
#include "effects/destroy_after.h"

#include "engine/core/world.h"

namespace pursuit {

void DestroyAfter::Awake() { world().Destroy(&gameObject(), delay); }

}  // namespace pursuit
