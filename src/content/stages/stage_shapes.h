#pragma once
// Props of the stages built out of coloured boxes: buildings, shops, trees, snow
// piles, dunes, cacti, ruins, neon towers, parked cars and the small breakables.
#include "content/stages/stage_content.h"
#include "engine/core/math.h"
#include "engine/render/box_mesh_builder.h"

namespace pursuit::content {

// The box the prop's collider takes (centre and size, in the builder's space).
struct ShapeBounds {
  Vec3 center{0.f};
  Vec3 size{1.f};
};

// Adds the boxes of one prop standing on `base` (its footprint centred there) and
// returns the box its collider should cover. `variant` picks colour and detail.
ShapeBounds AddShape(BoxMeshBuilder& boxes, PropShape shape, Vec3 base, Vec2 footprint,
                     float height, const StageLook& look, unsigned variant);

// The boxes of a landmark filling the tile's +x+z and -x-z corners; the colliders
// it needs are appended to `solids`.
void AddLandmark(BoxMeshBuilder& boxes, std::vector<ShapeBounds>& solids, Landmark landmark,
                 const StageLook& look);

}  // namespace pursuit::content
