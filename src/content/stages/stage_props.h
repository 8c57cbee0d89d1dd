#pragma once
// The stages' smaller movers and props as content: birds that take off, a
// rolling boulder and an old cannon, plants that grow, mines, stepping stones
// that open a cage, a crackling ball of lightning, and each stage's own sun.
#include "content/stages/stage_content.h"
#include "engine/core/math.h"

namespace pursuit {
class World;
class GameObject;
class StagePopulate;
}  // namespace pursuit

namespace pursuit::content {

// A few birds sitting at `at` (tile space) that fly up when a car comes near.
void AddBirds(World& world, GameObject& tile, StagePopulate& populate, Vec3 at, int count);
// Bushes that grow to a size of their own in the open corner.
void AddGrowers(World& world, GameObject& tile, const StageLook& look);
// A boulder rolling down the road along +x each time the tile is laid.
void AddBoulder(World& world, GameObject& tile, StagePopulate& populate);
// A cannon by the road that fires a stone ball across it every few seconds.
void AddCannon(World& world, GameObject& tile, Vec3 at, float yaw);
// Mines on the roads: the car coming near starts them, 2 s later they blow.
void AddMines(World& world, GameObject& tile, StagePopulate& populate);
// Three stepping stones on the roads; each turns the cage in the open corner a
// quarter round, and the third opens it on the crate inside.
void AddSteppingStones(World& world, GameObject& tile, StagePopulate& populate,
                       const StageLook& look);
// A ball of lightning crackling at `at`.
void AddBallLightning(World& world, GameObject& parent, Vec3 at);
// The stage's own sun, put in place of the scene's when the stage is laid.
void AddStageSun(World& world, GameObject& stageRoot, const StageLook& look);

}  // namespace pursuit::content
