#pragma once
// A counted wave: `totalCount` copies of its template, one every `rate`
// seconds of a run in progress, placed in its pattern around the player's own
// car; after the last one the spawner removes itself.
#include <vector>

#include "enemies/pos_rot.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class CountSpawn : public Cloneable<CountSpawn> {
 public:
  enum class SpawnPattern { playerVelocity = 0, randomCircle = 1, randomSquare = 2, fromAbove = 3 };

  ObjectRef enemyType;
  int totalCount = 10;
  int currentSpawned = 0;
  float rate = 0.9f;
  float next = 0.f;
  int radius = 80;
  ObjectRef player;
  SpawnPattern spawnPattern = SpawnPattern::randomCircle;
  bool lookAtPlayer = true;
  std::vector<PosRot> sijainnit;
  int index = 0;
  float heightPosFix = 1.f;

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  PosRot Placement(Vec3 p);
};

}  // namespace pursuit
