#pragma once
// The special-unit spawner: a small pool of special units ("SWAT_" copies).
// Each time the run's wreck count passes the game manager's threshold, one of
// them is put in the player's path, `radius` ahead and five units to one side,
// facing back at the player; the next threshold is then the wreck count plus
// the wave size. With every unit already out nothing comes, and the threshold
// stays passed until one is wrecked.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class SpawnSwat : public Cloneable<SpawnSwat> {
 public:
  static constexpr int kFutureStage = 6;
  static constexpr float kSideShift = 5.f;

  ObjectRef enemyTemplate, altEnemyTemplate;  // alt: on the future stage
  float delay = 1.f;
  int maxCops = 1;
  bool lookAtPlayer = true;
  int radius = 90;
  std::vector<ObjectRef> swatList;
  ObjectRef player;

  void StartSpawning();

  void Start() override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
