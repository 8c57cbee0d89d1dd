#pragma once
// The look of a pursuer kind, built from boxes in pursuer space (x right, y up,
// z forward, origin on the ground under the middle): the lit body, the two
// groups of flashing lamps, the brake lamps and the head lamps.
#include "content/pursuers/pursuer_kinds.h"
#include "engine/render/mesh.h"

namespace pursuit::content {

struct PursuerMeshes {
  MeshPtr body;
  MeshPtr lampA, lampB;  // empty when the kind has no flashing lamps
  MeshPtr brakeLamps, headLamps;
};

PursuerMeshes BuildPursuerMeshes(const PursuerKind& kind);

}  // namespace pursuit::content
