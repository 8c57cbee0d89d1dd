#include "content/pursuers/stage_spawners.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/pursuers/stage_extra_spawners.h"
#include "enemies/spawn_rate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "progress/zq_data.h"
#include "world/spawn_set.h"

namespace pursuit::content {

namespace {

using P = SpawnPattern;

// Every ordinary stage follows the same arc: one or two kinds in the first
// quarter minute, the stage's own kinds joining until about a minute, then
// short intervals and the heavy units. Scenery wrecks most pursuers within a
// few seconds of their arrival, so the crowd only builds when spawns come fast:
// about one a second at 15 s, two and a half at 50 s, five at 80 s and seven
// and a half from 105 s on, which keeps some forty pursuers on the stage from
// about a minute and a half (measured on headless runs with the built-in driver).

// The mall: the classic patrol cars, vans and roadblocks of a city force.
constexpr SpawnerRow kMall[] = {
    {kPoliceCar, 1.4f, 1, P::randomCircle},
    {kPoliceCar, 2.1f, 8, P::playerVelocity},
    {kPoliceCompact, 1.8f, 15, P::shuffledCircle},
    {kPoliceVan, 2.8f, 25, P::randomSquare},
    {kKamikazeCar, 2.1f, 32, P::oppositeSides, 72},
    {kZigzagCop, 2.4f, 40, P::circle},
    {kRoadblockCop, 3.5f, 46, P::playerVelocity, 72},
    {kPoliceMuscle, 1.8f, 52, P::playerVelocity},
    {kPoliceCar, 0.7f, 60, P::randomCircle, 88},
    {kPoliceCompact, 0.8f, 66, P::shuffledCircle},
    {kSwatTruck, 2.8f, 72, P::randomSquare},
    {kPoliceVan, 1.4f, 78, P::circle},
    {kPoliceCar, 0.6f, 85, P::randomSquare, 88},
    {kKamikazeCar, 1.f, 88, P::oppositeSides, 72},
    {kPoliceMuscle, 1.f, 92, P::playerVelocity},
    {kTank, 4.2f, 95, P::square, 88},
    {kSwatTruck, 1.8f, 105, P::randomCircle},
    {kSwatTruck, 0.8f, 0, P::randomCircle, 72, true},
    {kKamikazeCar, 1.f, 0, P::oppositeSides, 72, true},
};

// Winter: small cars that slide, sine-wave skaters, hoppers over the snow piles.
constexpr SpawnerRow kWinter[] = {
    {kPoliceCompact, 1.4f, 1, P::randomCircle},
    {kPoliceCompact, 2.1f, 8, P::playerVelocity},
    {kSineCop, 1.8f, 15, P::shuffledCircle},
    {kHopperCop, 2.8f, 25, P::randomCircle},
    {kPoliceCar, 2.1f, 32, P::randomSquare},
    {kCirclerCop, 2.4f, 40, P::circle},
    {kPoliceVan, 3.5f, 46, P::playerVelocity},
    {kSineCop, 1.8f, 52, P::oppositeSides, 72},
    {kPoliceCompact, 0.7f, 60, P::shuffledCircle, 88},
    {kHopperCop, 0.8f, 66, P::randomCircle},
    {kSwatTruck, 2.8f, 72, P::randomSquare},
    {kCirclerCop, 1.4f, 78, P::circle},
    {kPoliceCompact, 0.6f, 85, P::randomSquare, 88},
    {kPoliceCompact, 1.f, 88, P::oppositeSides, 72},
    {kSineCop, 1.f, 92, P::shuffledCircle},
    {kTank, 4.2f, 95, P::square, 88},
    {kSineCop, 0.8f, 98, P::randomCircle, 88},
    {kSwatTruck, 1.8f, 105, P::randomCircle},
    {kHopperCop, 0.8f, 0, P::randomCircle, 72, true},
    {kPoliceCompact, 1.f, 0, P::playerVelocity, 72, true},
};

// The woods: country sheriffs, jumpers over the logs, roadblocks on the lanes,
// and the army's tanks when it gets serious.
constexpr SpawnerRow kWoods[] = {
    {kPoliceMuscle, 1.4f, 1, P::randomCircle},
    {kJumperCop, 2.1f, 8, P::playerVelocity},
    {kPoliceCar, 1.8f, 15, P::shuffledCircle},
    {kZigzagCop, 2.8f, 25, P::circle},
    {kRoadblockCop, 2.1f, 32, P::playerVelocity, 72},
    {kMirrorCop, 2.4f, 40, P::randomSquare},
    {kJumperCop, 3.5f, 46, P::randomCircle},
    {kPoliceMuscle, 1.8f, 52, P::playerVelocity},
    {kPoliceCar, 0.7f, 60, P::randomCircle, 88},
    {kJumperCop, 0.8f, 66, P::shuffledCircle},
    {kTank, 2.8f, 72, P::square, 88},
    {kMirrorCop, 1.4f, 78, P::randomSquare},
    {kPoliceMuscle, 0.6f, 85, P::randomCircle, 88},
    {kJumperCop, 1.f, 92, P::playerVelocity},
    {kSwatTruck, 4.2f, 95, P::randomSquare},
    {kTank, 1.8f, 105, P::square, 88},
    {kJumperCop, 0.8f, 0, P::randomCircle, 72, true},
    {kTank, 1.f, 0, P::square, 88, true},
};

// The desert: long straights for kamikazes and muscle cars, circlers in the
// dunes, and tanks out of the open sand earlier than anywhere else.
constexpr SpawnerRow kDesert[] = {
    {kPoliceMuscle, 1.4f, 1, P::randomCircle},
    {kKamikazeCar, 2.1f, 8, P::oppositeSides, 72},
    {kPoliceCar, 1.8f, 15, P::shuffledCircle},
    {kCirclerCop, 2.8f, 25, P::circle},
    {kSineCop, 2.1f, 32, P::randomCircle},
    {kTank, 4.2f, 55, P::square, 88},
    {kPoliceMuscle, 3.5f, 46, P::playerVelocity},
    {kKamikazeCar, 1.8f, 52, P::oppositeSides, 72},
    {kPoliceCar, 1.f, 60, P::randomCircle, 88},
    {kPoliceMuscle, 0.8f, 66, P::shuffledCircle},
    {kSwatTruck, 2.8f, 72, P::randomSquare},
    {kCirclerCop, 2.8f, 78, P::circle},
    {kPoliceMuscle, 1.f, 85, P::randomSquare, 88},
    {kKamikazeCar, 1.f, 92, P::oppositeSides, 72},
    {kTank, 4.2f, 95, P::randomSquare, 88},
    {kSwatTruck, 1.8f, 105, P::randomCircle},
    {kKamikazeCar, 0.7f, 0, P::oppositeSides, 72, true},
    {kPoliceMuscle, 1.f, 0, P::randomCircle, 72, true},
};

// The car shop: every model on the lot, mirror cops that turn away, and the
// SWAT coming for the stolen goods.
constexpr SpawnerRow kCarShop[] = {
    {kPoliceCar, 1.4f, 1, P::randomCircle},
    {kPoliceMuscle, 2.1f, 8, P::playerVelocity},
    {kMirrorCop, 1.8f, 15, P::shuffledCircle},
    {kPoliceCompact, 2.8f, 25, P::randomSquare},
    {kKamikazeCar, 2.1f, 32, P::oppositeSides, 72},
    {kRoadblockCop, 2.4f, 40, P::playerVelocity, 72},
    {kMirrorCop, 3.5f, 46, P::randomCircle},
    {kPoliceMuscle, 1.8f, 52, P::playerVelocity},
    {kPoliceCompact, 0.7f, 60, P::shuffledCircle, 88},
    {kPoliceCar, 0.8f, 66, P::randomCircle},
    {kSwatTruck, 2.8f, 72, P::randomSquare},
    {kMirrorCop, 1.4f, 78, P::circle},
    {kPoliceCar, 0.6f, 85, P::randomSquare, 88},
    {kKamikazeCar, 1.f, 88, P::oppositeSides, 72},
    {kPoliceMuscle, 1.f, 92, P::playerVelocity},
    {kTank, 4.2f, 95, P::square, 88},
    {kPoliceCompact, 0.8f, 98, P::randomCircle, 88},
    {kSwatTruck, 1.8f, 105, P::randomCircle},
    {kSwatTruck, 0.8f, 0, P::randomCircle, 72, true},
    {kPoliceMuscle, 1.f, 0, P::playerVelocity, 72, true},
};

// The ruins: an army zone; jumpers and hoppers over the rubble, vans and
// roadblocks, tanks from the middle of the run on.
constexpr SpawnerRow kRuins[] = {
    {kPoliceCar, 1.4f, 1, P::randomCircle},
    {kHopperCop, 2.1f, 8, P::playerVelocity},
    {kPoliceVan, 1.8f, 15, P::shuffledCircle},
    {kJumperCop, 2.8f, 25, P::randomCircle},
    {kRoadblockCop, 2.1f, 32, P::playerVelocity, 72},
    {kTank, 5.f, 40, P::square, 88},
    {kJumperCop, 3.5f, 46, P::randomSquare},
    {kPoliceVan, 1.8f, 52, P::playerVelocity},
    {kPoliceCar, 0.7f, 60, P::randomCircle, 88},
    {kHopperCop, 0.8f, 66, P::shuffledCircle},
    {kSwatTruck, 2.8f, 72, P::randomSquare},
    {kPoliceVan, 1.4f, 78, P::circle},
    {kJumperCop, 0.6f, 85, P::randomSquare, 88},
    {kPoliceCar, 0.8f, 88, P::shuffledCircle, 88},
    {kTank, 2.5f, 92, P::square, 88},
    {kSwatTruck, 4.2f, 95, P::randomCircle},
    {kTank, 3.f, 105, P::randomSquare, 88},
    {kTank, 1.f, 0, P::square, 88, true},
    {kSwatTruck, 1.f, 0, P::randomCircle, 72, true},
};

// The future: the hover police, from every side and at last out of the sky;
// sine and circle drones join mid-run.
constexpr SpawnerRow kFuture[] = {
    {kFuturePolice, 1.4f, 1, P::randomCircle},
    {kFuturePolice, 2.1f, 8, P::playerVelocity},
    {kFuturePolice, 1.8f, 15, P::shuffledCircle},
    {kSineCop, 2.8f, 25, P::randomSquare},
    {kFuturePolice, 2.1f, 32, P::oppositeSides, 72},
    {kCirclerCop, 2.4f, 40, P::circle},
    {kFuturePolice, 3.5f, 46, P::randomSquare},
    {kFuturePolice, 1.8f, 52, P::playerVelocity},
    {kFuturePolice, 0.7f, 60, P::randomCircle, 88},
    {kFuturePolice, 0.8f, 66, P::shuffledCircle},
    {kSineCop, 2.8f, 72, P::circle, 88},
    {kFuturePolice, 1.4f, 78, P::oppositeSides, 72},
    {kFuturePolice, 0.6f, 85, P::randomSquare, 88},
    {kKamikazeCar, 1.f, 92, P::oppositeSides, 72},
    {kCirclerCop, 4.2f, 95, P::circle},
    {kFuturePolice, 1.8f, 105, P::fromAbove, 40},
    {kFuturePolice, 0.7f, 0, P::fromAbove, 30, true},
    {kFuturePolice, 1.f, 0, P::randomCircle, 72, true},
};

// The rounds arena: four sets, one running per round, in an order drawn at the
// first round. Rounds last 13 to 16 s, so every set starts with plain patrol
// cars and brings a new kind at 17, 32, 47 and 62 s: round one is easy on any
// set and each later round adds another kind.
constexpr SpawnerRow kRounds[] = {
    {kPoliceCar, 1.6f, 0, P::randomCircle, 70, false, 0},
    {kPoliceCar, 2.5f, 1, P::playerVelocity, 70, false, 0},
    {kKamikazeCar, 3.f, 17, P::oppositeSides, 60, false, 0},
    {kPoliceVan, 3.5f, 32, P::randomSquare, 70, false, 0},
    {kSwatTruck, 4.f, 47, P::randomCircle, 70, false, 0},
    {kTank, 6.f, 62, P::square, 70, false, 0},

    {kPoliceCompact, 1.5f, 0, P::shuffledCircle, 70, false, 1},
    {kZigzagCop, 3.f, 17, P::circle, 70, false, 1},
    {kJumperCop, 3.f, 32, P::randomCircle, 70, false, 1},
    {kPoliceMuscle, 2.5f, 47, P::playerVelocity, 70, false, 1},
    {kHopperCop, 3.f, 62, P::randomSquare, 70, false, 1},

    {kPoliceCar, 2.f, 0, P::circle, 70, false, 2},
    {kPoliceCompact, 3.f, 1, P::playerVelocity, 70, false, 2},
    {kSineCop, 3.f, 17, P::shuffledCircle, 70, false, 2},
    {kCirclerCop, 3.f, 32, P::circle, 70, false, 2},
    {kRoadblockCop, 4.f, 47, P::playerVelocity, 70, false, 2},
    {kSwatTruck, 3.5f, 62, P::randomSquare, 70, false, 2},

    {kPoliceCompact, 2.f, 0, P::randomSquare, 70, false, 3},
    {kPoliceCar, 3.f, 1, P::randomCircle, 70, false, 3},
    {kMirrorCop, 3.f, 17, P::randomCircle, 70, false, 3},
    {kKamikazeCar, 2.f, 32, P::oppositeSides, 60, false, 3},
    {kTank, 5.f, 47, P::square, 70, false, 3},
    {kPoliceMuscle, 2.f, 62, P::playerVelocity, 70, false, 3},

    {kSwatTruck, 1.5f, 0, P::randomCircle, 70, true},
};

const std::array<StageSpawnerTable, ZQData::kStageCount> kTables{{
    {"MALL", kMall},
    {"WINTER", kWinter},
    {"WOODS", kWoods},
    {"DESERT", kDesert},
    {"CAR SHOP", kCarShop},
    {"RUINS", kRuins},
    {"FUTURE", kFuture},
    {"ROUNDS", kRounds, 4},
}};

}  // namespace

const StageSpawnerTable& StageSpawnerTableOf(int stageIndex) {
  if (stageIndex < 0 || stageIndex >= static_cast<int>(kTables.size())) {
    log::Dev("no spawners for stage {}: using the first stage's", stageIndex);
    stageIndex = 0;
  }
  return kTables[static_cast<size_t>(stageIndex)];
}

bool StagePlaysInRounds(int stageIndex) { return StageSpawnerTableOf(stageIndex).roundSets > 0; }

GameObject& MakeStageSpawners(World& world, const std::vector<ObjectRef>& kinds, int stageIndex) {
  const StageSpawnerTable& table = StageSpawnerTableOf(stageIndex);
  GameObject& group = world.CreateTemplate("Spawners_" + std::string(table.stage));
  SpawnSet* sets = nullptr;
  if (table.roundSets > 0) {
    sets = &group.AddComponent<SpawnSet>();
    sets->setit.resize(static_cast<size_t>(table.roundSets));
  }
  for (const SpawnerRow& row : table.rows) {
    const GameObject* kind = kinds[static_cast<size_t>(row.kind)].get();
    GameObject& go =
        world.CreateObject("Spawner_" + std::string(PursuerKinds()[row.kind].name), &group);
    auto& s = go.AddComponent<SpawnRate>();
    s.enemyType = const_cast<GameObject*>(kind);
    s.rate = row.rate;
    s.startAt = row.startAt;
    s.radius = row.radius;
    s.spawnPattern = row.pattern;
    s.triggerAtZarvocalypse = row.zarvocalypse;
    if (sets && row.roundSet >= 0 && row.roundSet < table.roundSets) {
      // Waits for its round: the set is resumed when its round begins.
      s.startPaused = true;
      sets->setit[static_cast<size_t>(row.roundSet)].spawners.emplace_back(&s);
    }
  }
  AddStageExtraSpawners(world, group, kinds, stageIndex);
  return group;
}

}  // namespace pursuit::content
