#pragma once
// Which collision layers of the game scene touch. Ghosts (far-away cars and
// pursuers just spawned in) and cars in the air (jumping pursuers, the player's
// car while untouchable) meet nothing but the ground and plain scenery, so they
// pass through cars, props and each other. Wrecks pass through each other (a
// pile-up would leave them heaped inside one another, and the solver would work
// hard to pull them apart); every other pair collides.
#include "world/collision_layers.h"

namespace pursuit {
class PhysicsWorld;
namespace content {

void SetUpCollisionLayers(PhysicsWorld& physics);

}  // namespace content
}  // namespace pursuit
