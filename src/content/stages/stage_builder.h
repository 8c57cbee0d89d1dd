#pragma once
// Builds a stage from its data: the tile templates (ground, roads, merged static
// props, breakable props, ramps) and the stage template whose root carries the
// ground manager and the tile pooler. Templates are made once per stage and kept
// across scene loads; the game scene copies the selected stage to the origin.
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {
class World;
class GameObject;
}  // namespace pursuit

namespace pursuit::content {

// The stage's template (built on first use), or null for an index out of range.
GameObject* StageTemplate(World& world, int stageIndex);
// A copy of the stage's template at the origin, woken: its starter tile is placed
// and every tile copy made.
GameObject* CreateStage(World& world, int stageIndex);

// A developer aid for looking at set pieces: stages built from now on that have
// a tile of this name start on a copy of it instead of their usual starter (it
// stays in their draws too). Empty: the usual starter.
void SetStarterTile(std::string name);
// Where the car starts on that stage: by the starter tile's set piece when the
// stage has the developer's tile (so the piece wakes as the run begins), else
// the origin.
Vec3 StarterSpot(int stageIndex);

}  // namespace pursuit::content
