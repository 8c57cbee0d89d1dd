#pragma once
// The 50 trophy models: each kind a small figure of coloured boxes of its own,
// standing on the ground plane (y up, its front towards +z), about two units
// across. Built on first use and shared by the stage pickups, the trophy popup
// and the trophy room.
#include "engine/render/mesh.h"
#include "progress/trophy_types.h"

namespace pursuit::content {

MeshPtr TrophyMesh(TrophyType type);
// The same shape in plain white, for a material to colour whole.
MeshPtr TrophySilhouetteMesh(TrophyType type);

}  // namespace pursuit::content
