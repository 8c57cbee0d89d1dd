#pragma once
// Gives a car that is down to its last hit point a medkit now and then. At the
// start of the run it looks at the car once: a car with more than one hit point
// needs none and the spawner switches itself off. Otherwise, 25, 32 or 41 s
// after it woke (with the defaults) it places a medkit on a circle around the
// car, and again every `baseDelay` seconds unless `once`.
//
// The medkits are copies of `spawnItem` made when the spawner wakes (at the
// start of the run), never during the chase; "placing" one re-activates a free
// copy, and a request that finds none free is dropped.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class MedkitSpawner : public Cloneable<MedkitSpawner> {
 public:
  ObjectRef spawnItem;  // the medkit template
  float baseDelay = 15.f;
  std::array<int, 3> randomDelay{10, 17, 26};
  float nextSpawnAt = 0.f;
  int radius = 80;
  ObjectRef player;
  bool once = true;
  bool playerHpChecked = false;
  float heightPosFix = 1.f;
  int poolSize = 2;  // medkit copies kept
  std::vector<ObjectRef> medkits;

  void CircleSpawn();
  // Switches the spawner off for the rest of the run; its medkits stay.
  void RemoveSpawner() { SetEnabled(false); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float Now() const;
  int PlayerHitpoints() const;
};

}  // namespace pursuit
