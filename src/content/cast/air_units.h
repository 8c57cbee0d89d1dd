#pragma once
// Scene content of the movers that sit in special locations: the waypoint
// loops with their markers, the helipad with its parked helicopter, the
// miniplane's runway, and the released ghost.
#include "content/stages/stage_content.h"

namespace pursuit {
class GameObject;
class StagePopulate;
class World;
namespace content {

// What the landmark of a special tile brings besides its shapes: the food
// court's helipad, the spaceport's miniplane, the pyramid's rally loop.
void AddLandmarkUnits(World& world, GameObject& tile, StagePopulate& populate, Landmark landmark);

// A ghost that hunts pursuers once it is copied into a run.
GameObject& GhostAttackerTemplate(World& world);

}  // namespace content
}  // namespace pursuit
