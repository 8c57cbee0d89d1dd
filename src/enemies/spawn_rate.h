#pragma once
// A spawner of the stage: it copies its template around the player at a fixed
// interval in one of eight placement patterns (spawn_patterns.h). A stage's
// spawners sit in one group that the game manager copies in when a run starts,
// so start delays count from the start of the run; the run gets harder as more
// of them reach their start time. Every spawn is a fresh copy of `enemyType`.
#include <array>
#include <vector>

#include "enemies/spawn_patterns.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class SpawnRate : public Cloneable<SpawnRate> {
 public:
  // --- settings ---------------------------------------------------------------
  ObjectRef enemyType;
  float rate = 0.73f;
  std::array<int, 3> rateStep{10, 30, 45};
  bool randomizeRate = false;
  int radius = 80;
  int startAt = 75;
  SpawnPattern spawnPattern = SpawnPattern::playerVelocity;
  SideMode sides = SideMode::diagonal;
  int squareSplit = 4;
  bool lookAtPlayer = true;
  bool triggerAtZarvocalypse = false;
  bool rateByPickedItems = false;
  bool startPaused = false;
  float heightPosFix = 1.f;
  std::vector<int> rotations = DefaultRotations();
  std::vector<int> gridPos{-6, 6, 12, -12, 18, -18, 0, 24, -24};

  // --- state ------------------------------------------------------------------
  float next = 0.f;
  float startTime = 0.f;
  ObjectRef player;
  bool paused = false;
  int x = 0;
  int index = 0;
  std::vector<PosRot> squareLocations;
  LaneState lanes;
  bool leftSide = false;
  int coinCount = 0;
  // A positive limit retires the spawner after that many copies.
  int spawnCount = 0, currentlySpawned = 0;

  static std::vector<int> DefaultRotations();

  void Pause(bool status);
  void MyDestroy();
  // Where the next copy goes, advancing the pattern's bookkeeping.
  PosRot NextPlacement(Vec3 playerPos, Vec3 playerVelocity);

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Spawn();
  float Now() const;
};

}  // namespace pursuit
