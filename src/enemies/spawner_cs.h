#pragma once
// The chase spawner: a fixed pool of pursuers ("ENEMY_" copies) made once,
// one of them switched back on every `delay` seconds on the circle 90 units
// round the player, as long as fewer than the cap are out. The cap rises over
// the first quarter minute of the scene (3, 5, 8, then `maxCops`), so a run
// opens gently. A copy put straight in the player's path raises the placement
// warning. Wrecked members switch off and so go back to the pool.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class SpawnerCS : public Cloneable<SpawnerCS> {
 public:
  static constexpr int kFutureStage = 6;
  static constexpr float kSpawnDistance = 90.f;
  // Within this many degrees of the player's heading a spawn is "ahead".
  static constexpr float kWarningAngle = 14.f;

  std::vector<ObjectRef> enemyType;  // [0] the pursuer, [1] on the future stage
  float delay = 0.5f;
  int maxCops = 15;
  bool lookAtPlayer = true;
  int currentCopsAllowed = 2;
  int mostEnemies = 0;
  std::vector<ObjectRef> mediumCops;
  ObjectRef player;

  // The cap at `sceneSeconds` after the scene loaded.
  int CapAt(double sceneSeconds) const;
  int ActiveCount();
  void StartSpawning();

  void Start() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Place(GameObject& cop, const GameObject& target);
};

// Whether a spawn at `at` lies ahead of a player at `player` moving with
// `velocity`: in front and within `degrees` of the heading.
bool SpawnAhead(Vec3 player, Vec3 velocity, Vec3 at, float degrees);

// Stills a pooled pursuer's body, so it comes back to life without the speed
// it was wrecked with.
void ResetPooledBody(GameObject& cop);

}  // namespace pursuit
