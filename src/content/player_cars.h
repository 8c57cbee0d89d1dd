#pragma once
// The player's cars as templates, one per car of the catalogue: the car's
// visual model under a "Body" node, on a rigid body that the car controller
// drives. Built once per application and kept across scene loads (the game
// scene is rebuilt at every restart).
#include <vector>

#include "engine/core/ref.h"

namespace pursuit {
class World;
namespace content {

// Physics of every player car: one box, on the player's layer, turning about
// the up axis only.
inline constexpr int kPlayerLayer = 9;

// The 63 car templates by car index, built on first use.
const std::vector<ObjectRef>& PlayerCarTemplates(World& world);
// Wraps a visual model (a template holding the car's renderers) into a
// drivable car template named `name`.
GameObject& MakePlayerCarTemplate(World& world, const std::string& name, const GameObject& model);

}  // namespace content
}  // namespace pursuit
