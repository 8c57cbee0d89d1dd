#pragma once
// Things that move about by themselves. Wander drifts round its starting spot,
// heading for a new random point in a ball of `radius` every 2 to 4 seconds.
// WanderMovement walks a straight line for 6 to 14 seconds, pauses for about
// half a second, turns by 60 to 299 degrees and walks on, while a run is in
// progress. SetAsTarget makes its object the pursuers' target; when the object
// goes, the pursuers turn back to the player's car.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

class Wander : public Cloneable<Wander> {
 public:
  Vec3 startSpot{0.f}, targetSpot{0.f};
  float rate = 3.f;
  float nextMove = 0.f;
  float radius = 10.f;
  float maxDelta = 2.f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

class WanderMovement : public Cloneable<WanderMovement> {
 public:
  Vec3 dir{0.f, 0.f, 1.f};
  int speed = 10;
  bool movementPaused = false;
  float pauseRate = 2.f;
  float sleepDuration = 0.4f;
  float nextPauseAt = 0.f;

  void OnEnable() override;
  void Update() override;
};

class SetAsTarget : public Cloneable<SetAsTarget> {
 public:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace pursuit
