#include "content/pursuers/stage_extra_spawners.h"

#include <array>
#include <string>

#include "content/cast/traffic.h"
#include "enemies/spawn_square.h"
#include "enemies/spawn_swat.h"
#include "enemies/spawner_cs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "progress/zq_data.h"

namespace pursuit::content {

namespace {

using W = CountSpawn::SpawnPattern;

// Counted waves: a burst of one kind early in the run, the stage's signature.
constexpr CountedWave kWinterWaves[] = {{kSineCop, 6, 2.5f, W::randomCircle}};
constexpr CountedWave kWoodsWaves[] = {{kJumperCop, 5, 3.f, W::randomSquare}};
constexpr CountedWave kDesertWaves[] = {{kKamikazeCar, 6, 2.f, W::playerVelocity, 90}};
constexpr CountedWave kRuinsWaves[] = {{kHopperCop, 6, 2.5f, W::randomCircle}};
constexpr CountedWave kFutureWaves[] = {{kFuturePolice, 8, 1.5f, W::fromAbove, 40}};

// The streets run through the tile centres, 66 apart. With lanes 66 wide and a
// half-side of 132 every lane lies on a street, alternate streets one-way in
// alternate directions, so the traffic keeps to the roads.
constexpr int kStreetLaneWidth = 66;
constexpr int kStreetRadius = 132;
constexpr float kTrafficRate = 0.8f;

const std::array<StageExtraSpawners, ZQData::kStageCount> kExtras{{
    // MALL: a city chase spawner, the SWAT, and the town's traffic.
    {6, kPoliceCar, true, kSwatTruck, {}, true},
    // WINTER: sine skaters in a wave.
    {0, kPoliceCar, true, kSwatTruck, kWinterWaves, false},
    // WOODS: a wave of jumpers over the logs.
    {0, kPoliceCar, true, kTank, kWoodsWaves, false},
    // DESERT: kamikazes down the straights.
    {0, kPoliceCar, true, kSwatTruck, kDesertWaves, false},
    // CAR SHOP: the city again: chase spawner and traffic.
    {6, kPoliceMuscle, true, kSwatTruck, {}, true},
    // RUINS: hoppers over the rubble.
    {0, kPoliceCar, true, kTank, kRuinsWaves, false},
    // FUTURE: the hover police circling, falling from above, and the skyway traffic.
    {6, kFuturePolice, true, kFuturePolice, kFutureWaves, true},
    // ROUNDS: the rounds bring their own sets; nothing extra.
    {},
}};

}  // namespace

const StageExtraSpawners& StageExtraSpawnersOf(int stageIndex) {
  if (stageIndex < 0 || stageIndex >= static_cast<int>(kExtras.size())) stageIndex = 0;
  return kExtras[static_cast<size_t>(stageIndex)];
}

void AddStageExtraSpawners(World& world, GameObject& group, const std::vector<ObjectRef>& kinds,
                           int stageIndex) {
  const StageExtraSpawners& extra = StageExtraSpawnersOf(stageIndex);
  auto kind = [&kinds](PursuerKindId id) -> GameObject* {
    return static_cast<size_t>(id) < kinds.size() ? kinds[static_cast<size_t>(id)].get() : nullptr;
  };
  if (extra.chaseCops > 0) {
    GameObject& go = world.CreateObject("Spawner_Chase", &group);
    auto& s = go.AddComponent<SpawnerCS>();
    // The same kind on the future stage: the row already names its own.
    s.enemyType = {kind(extra.chaseKind), kind(extra.chaseKind)};
    s.maxCops = extra.chaseCops;
  }
  if (extra.specialUnits) {
    GameObject& go = world.CreateObject("Spawner_SpecialUnits", &group);
    auto& s = go.AddComponent<SpawnSwat>();
    s.enemyTemplate = kind(extra.specialKind);
    s.altEnemyTemplate = kind(extra.specialKind);
  }
  for (const CountedWave& wave : extra.waves) {
    GameObject& go =
        world.CreateObject("Spawner_Wave_" + std::string(PursuerKinds()[wave.kind].name), &group);
    auto& s = go.AddComponent<CountSpawn>();
    s.enemyType = kind(wave.kind);
    s.totalCount = wave.totalCount;
    s.rate = wave.rate;
    s.spawnPattern = wave.pattern;
    s.radius = wave.radius;
  }
  if (extra.traffic) {
    GameObject& go = world.CreateObject("Spawner_Traffic", &group);
    auto& s = go.AddComponent<SpawnSquare>();
    s.enemyType = &TrafficCarTemplate(world);
    s.rate = kTrafficRate;
    s.radius = kStreetRadius;
    s.laneWidth = kStreetLaneWidth;
    s.heightPosFix = 0.f;
  }
  log::Dev("stage {}: chase {}, special units {}, waves {}, traffic {}", stageIndex,
           extra.chaseCops, extra.specialUnits, extra.waves.size(), extra.traffic);
}

}  // namespace pursuit::content
