#pragma once
// What a wrecked pursuer leaves on the road, one set per kind, in the kind's own
// shape and size:
//
//   <kind>Wreck         burnt out: a charred, squashed shell with embers
//     Embers            glowing bits (no shadow)
//   <kind>WreckFlipped  on its roof: the dark underside, axles and tyres up
//   <kind>WreckFrozen   frozen solid: the body in ice colours
//     Ice               a see-through ice crust with shards
//
// Each root is a loose body on the wreck layer (cars shove it about; it hurts
// nobody) and takes itself away after about twelve seconds, so wrecks do not
// pile up. Meshes are built once per kind and variant; materials are shared
// by all kinds.
#include "content/pursuers/pursuer_kinds.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"

namespace pursuit {
class World;
namespace content {

struct PursuerWreckMeshes {
  MeshPtr burnt, embers;
  MeshPtr flipped;
  MeshPtr frozen, ice;
};

PursuerWreckMeshes BuildWreckMeshes(const PursuerKind& kind);

struct PursuerWrecks {
  ObjectRef debris, altDebris, frozenDebris;
};

PursuerWrecks MakeWreckTemplates(World& world, const PursuerKind& kind);

// Wrecks are left this far above the car's ground point, so a fresh one never
// starts inside the ground.
inline constexpr Vec3 kWreckOffset{0.f, 0.1f, 0.f};
// Mean life of a wreck; each copy's varies by up to a fifth either way.
inline constexpr float kWreckSeconds = 7.f;

}  // namespace content
}  // namespace pursuit
