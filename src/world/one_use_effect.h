#pragma once
// An effect copied for a single use rather than taken from a pool: effect
// templates are kept switched off, so the copy is switched on here, and since
// no pool takes it back when its DestroyDelayCS ends it, it is removed then.
#include "engine/core/math.h"

namespace pursuit {

class GameObject;
class World;

// The copy, going off at `position`; none when it could not be made.
GameObject* PlayOneUseEffect(World& world, const GameObject& effect, Vec3 position,
                             Quat rotation = kQuatIdentity);

}  // namespace pursuit
