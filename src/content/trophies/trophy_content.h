#pragma once
// The trophies' scene content: the pickups on the stage tiles, the game scene's
// trophy popup and guide arrow, and the materials of kinds not yet found.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "world/collision_layers.h"

namespace pursuit {
class World;
class GameObject;
}  // namespace pursuit

namespace pursuit::content {

// Whether the stage hides trophies at all (the rounds stage does not).
bool StageHasTrophies(int stage);
// A pickup of the stage's kinds at `at` on a tile template; null for a stage
// without trophies.
GameObject* AddTrophyPickup(World& world, GameObject& tile, Vec3 at, int stage);
// The popup of a found trophy, switched off until a trophy is found.
GameObject& MakeTrophyPopup(World& world);
// The arrow at the car that points at a trophy on a tile nearby.
GameObject& MakeGuideArrow(World& world);
// One material per stage, in the stage's own colour, for the room's models of
// kinds not found yet.
std::vector<MaterialPtr> UnavailableTrophyMaterials();

}  // namespace pursuit::content
