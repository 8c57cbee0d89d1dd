#pragma once
// The stages' scripted pieces as content: what each piece looks like (boxes,
// particles, lines), where it stands on its tile, and the templates it copies
// (the rock giant, the disco ball, the creatures, the icicles, the weather).
#include "content/stages/stage_content.h"

namespace pursuit {
class World;
class GameObject;
class StagePopulate;
}  // namespace pursuit

namespace pursuit::content {

// Builds `piece` on a tile template; objects that take themselves away when they
// have done their part are listed in the tile's allChildren, so each use of the
// tile brings them back.
void AddTileSetPiece(World& world, GameObject& tile, StagePopulate& populate, const StageLook& look,
                     SetPiece piece);

// The stage-wide pieces of `look.stagePieces` under the stage template's root.
void AddStagePieces(World& world, GameObject& stageRoot, const StageLook& look);

}  // namespace pursuit::content
