#pragma once
// The player's cars as templates, one per car of the catalogue: the car's
// visual model with a rigid body that the car controller drives. Built once per application and kept across scene loads (the game
// scene is rebuilt at every restart).
#include <vector>

#include "engine/core/ref.h"
#include "world/collision_layers.h"

namespace pursuit {
class World;
namespace content {

// Physics of every player car: one box, on the player's layer, turning about
// the up axis only.

// The 63 car templates by car index, built on first use.
const std::vector<ObjectRef>& PlayerCarTemplates(World& world);
// Makes a visual model template drivable: the player's tag and layer, a rigid
// body with one box collider, the controller, and steering front wheels. The
// collider, the body node and the wheels come from the model's CarModelInfo
// when it has one; otherwise a plain car box, and the first child as body.
GameObject& MakePlayerCar(GameObject& model);

}  // namespace content
}  // namespace pursuit
