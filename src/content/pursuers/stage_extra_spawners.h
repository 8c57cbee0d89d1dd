#pragma once
// The stage spawners beside the interval rows: a chase spawner's pool circling
// the player, the special units that answer every tenth wreck, counted waves,
// and the lanes of town traffic on the stages with streets. One row per stage;
// MakeStageSpawners adds them to the stage's spawner group.
#include <span>
#include <vector>

#include "content/pursuers/pursuer_kinds.h"
#include "enemies/count_spawn.h"
#include "engine/core/ref.h"

namespace pursuit {
class GameObject;
class World;
namespace content {

struct CountedWave {
  PursuerKindId kind;
  int totalCount;
  float rate;
  CountSpawn::SpawnPattern pattern;
  int radius = 80;
};

struct StageExtraSpawners {
  int chaseCops = 0;  // pool of the chase spawner; 0: none
  PursuerKindId chaseKind = kPoliceCar;
  bool specialUnits = false;  // special units at the wreck thresholds
  PursuerKindId specialKind = kSwatTruck;
  std::span<const CountedWave> waves;
  bool traffic = false;  // lanes of traffic on the streets
};

const StageExtraSpawners& StageExtraSpawnersOf(int stageIndex);

// Adds the stage's extra spawners under `group`; `kinds` are the pursuer
// templates in PursuerKindId order.
void AddStageExtraSpawners(World& world, GameObject& group, const std::vector<ObjectRef>& kinds,
                           int stageIndex);

}  // namespace content
}  // namespace pursuit
