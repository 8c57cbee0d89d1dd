#pragma once
// Each stage's pursuer spawners as data: which kinds come, how often, from when,
// from how far and in which placement pattern. A run gets harder as later rows
// reach their start time; rows marked for the Zarvocalypse only spawn while it
// runs. The rounds stage groups its rows into sets, one set running per round
// (SpawnSet), each set bringing a new kind every round or so.
//
// MakeStageSpawners turns a table into the group template the game manager
// copies in at the start of a run:
//
//   Spawners_<stage>     (SpawnSet on the rounds stage)
//     Spawner_<kind>     SpawnRate, one per row
#include <span>
#include <string_view>
#include <vector>

#include "content/pursuers/pursuer_kinds.h"
#include "enemies/spawn_patterns.h"
#include "engine/core/ref.h"

namespace pursuit {
class GameObject;
class World;
namespace content {

struct SpawnerRow {
  PursuerKindId kind;
  float rate;     // seconds between spawns
  int startAt;    // seconds into the run before the first spawn
  SpawnPattern pattern;
  int radius = 80;             // spawn distance from the car
  bool zarvocalypse = false;   // spawns only while the Zarvocalypse runs
  int roundSet = -1;           // rounds stage: the set the row belongs to
};

struct StageSpawnerTable {
  std::string_view stage;
  std::span<const SpawnerRow> rows;
  int roundSets = 0;  // 0: an ordinary stage, played until the car is wrecked
};

// The table of a stage; an index out of range gets the first stage's.
const StageSpawnerTable& StageSpawnerTableOf(int stageIndex);
bool StagePlaysInRounds(int stageIndex);

// The stage's spawner group as a template; `kinds` are the pursuer templates
// in PursuerKindId order.
GameObject& MakeStageSpawners(World& world, const std::vector<ObjectRef>& kinds, int stageIndex);

}  // namespace content
}  // namespace pursuit
