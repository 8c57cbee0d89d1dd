#pragma once
// The pursuer templates, one per kind of the table, and each stage's spawner
// group (stage_spawners.h). A template is
//
//   <kind name>     root on the pursuers' layer, tag "Enemy": Rigidbody, box
//                   collider, CopAI (the kind's settings), TrackMyActivity,
//                   Ghosting, SirenBlink
//     Body          the visible body the driver rolls in turns
//       LampA, LampB    the flashing light bar, one group each
//       BrakeLamps      shown while the pursuer skids
//       HeadLamps
//
// with its three wrecks (pursuer_wrecks.h) as the damage component's debris.
// Built once per application and kept across scene loads, like the player cars.
#include <vector>

#include "content/pursuers/pursuer_kinds.h"
#include "engine/core/ref.h"

namespace pursuit {
class World;
namespace content {

// The templates by kind (PursuerKindId order), built on first use.
const std::vector<ObjectRef>& PursuerTemplates(World& world);
// The first pursuer of a run: [0] on most stages, [1] on the future stage.
std::vector<ObjectRef> FirstPursuers(World& world);
// The stage's spawner group a run copies in at its start (SpawnRate children),
// built on first use; an index out of range gets the first stage's.
ObjectRef PursuerSpawners(World& world, int stageIndex);

}  // namespace content
}  // namespace pursuit
