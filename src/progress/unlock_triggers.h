#pragma once
// Stage objects that unlock a car the moment the player finds them: a hidden
// object that appears (UnlockCar), a place driven through (TriggerUnlock) and a
// thing driven into (CollisionUnlock). Each acts once per object life, and the
// car is named per object in the stage content.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class AudioSource;
class StagePopulate;

// Unlocks `name` if it is locked and shows "<name> UNLOCKED" in the HUD for a moment.
bool UnlockOnTheSpot(const std::string& name);

// A car that counts as found when its object first becomes active during a run.
class UnlockCar : public Cloneable<UnlockCar> {
 public:
  std::string carName = "ULTRA";
  bool isDone = false;

  void OnEnable() override;
};

// A trigger volume the player's car drives into.
class TriggerUnlock : public Cloneable<TriggerUnlock> {
 public:
  Ref<StagePopulate> stagePopulate;  // the tile whose special this solves, may be empty
  std::string carName = "COUPE";
  bool isDone = false;
  Ref<AudioSource> unlockSFX;  // may be empty

  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;
};

// An object the player's car must hit (the glass).
class CollisionUnlock : public Cloneable<CollisionUnlock> {
 public:
  Ref<StagePopulate> stagePopulate;
  std::string carName = "GLASSIE";
  bool isDone = false;

  void OnCollisionEnter(const Collision& collision) override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
