#pragma once
// The look of a pursuer kind, built from boxes in pursuer space (x right, y up,
// z forward, origin on the ground under the middle): the lit body, the two
// groups of flashing lamps, the brake lamps and the head lamps. The body carries
// a dark rim so that a light pursuer stands out on a light stage. The body's
// boxes can be had in another palette, which is how the wrecks keep the shape
// of their kind.
#include <vector>

#include "content/pursuers/pursuer_kinds.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh.h"

namespace pursuit::content {

struct PursuerMeshes {
  MeshPtr body;
  MeshPtr lampA, lampB;  // empty when the kind has no flashing lamps
  MeshPtr brakeLamps, headLamps;
};

// The colours a body is built in: paint, second colour, windows, tyres and tracks.
struct BodyPalette {
  Color paint, second, glass, tyre;
};

BodyPalette OwnPalette(const PursuerKind& kind);
// The body of a kind (no lamps) as boxes in the given palette.
std::vector<BoxPart> PursuerBodyBoxes(const PursuerKind& kind, const BodyPalette& palette);
// The dark rim drawn round a kind's own body (boxes from PursuerBodyBoxes in its
// own palette): copies of the silhouette's boxes, wider and a little lower.
std::vector<BoxPart> PursuerOutlineBoxes(const PursuerKind& kind, const std::vector<BoxPart>& body);
// Where the middle of the roof light bar sits.
Vec3 PursuerLightBarCentre(const PursuerKind& kind);

PursuerMeshes BuildPursuerMeshes(const PursuerKind& kind);

}  // namespace pursuit::content
