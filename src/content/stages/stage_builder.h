#pragma once
// Builds a stage from its data: the tile templates (ground, roads, merged static
// props, breakable props, ramps) and the stage template whose root carries the
// ground manager and the tile pooler. Templates are made once per stage and kept
// across scene loads; the game scene copies the selected stage to the origin.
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

}  // namespace pursuit::content
