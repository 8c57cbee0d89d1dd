#pragma once
// The pursuer templates, one per kind of the table, and the game scene's
// spawner group. A template is
//
//   <kind name>     root on the pursuers' layer, tag "Enemy": Rigidbody, box
//                   collider, CopAI (the kind's settings), TrackMyActivity,
//                   Ghosting, SirenBlink
//     Body          the visible body the driver rolls in turns
//       LampA, LampB    the flashing light bar, one group each
//       BrakeLamps      shown while the pursuer skids
//       HeadLamps
//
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
// The spawner group a run copies in at its start (SpawnRate children).
ObjectRef PursuerSpawners(World& world);

}  // namespace content
}  // namespace pursuit
