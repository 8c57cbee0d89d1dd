#pragma once
// Waypoint loops of the special locations. Each waypoint is a trigger volume
// that counts as visited for `maxDelay` seconds after the player's car drives
// through it; a loop is done once all its points count at the same time, so the
// player must pass them all within that time of the first. A plain loop
// (WaypointMaster) then reports its location solved, blinks its marker and
// reports the rally achievement or unlocks a car, and can be driven again.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace pursuit {

class Renderer;
class StagePopulate;

class Waypoint : public Cloneable<Waypoint> {
 public:
  bool visited = false;
  float visitWearsOffAt = 0.f;
  int maxDelay = 8;

  void PlayerEntered();
  bool isVisited() const { return visited; }
  void Reset() { visited = false; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

// Every point of `points` is visited (and there is at least one).
bool AllVisited(const std::vector<Ref<Waypoint>>& points);
void ResetAll(const std::vector<Ref<Waypoint>>& points);

class WaypointMaster : public Cloneable<WaypointMaster> {
 public:
  static constexpr float kBlinkTime = 0.55f;
  static constexpr const char* kRallyAchievement = "achievement_rally_loop";

  std::vector<Ref<Waypoint>> waypoints;
  Ref<StagePopulate> stagePopulate;
  Ref<Renderer> rendi;
  MaterialPtr origMat;
  bool rallyAchievement = true;
  bool unlockVehicle = false;
  std::string unlockName = "FIRE TRUCK";
  bool explodeWhenDone = false;
  float blinkRate = 0.0829f;
  bool signal_ = false;
  int wayPointsDone = 0, loopsDone = 0;

  void Paint(const MaterialPtr& material);

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void LoopDone();
  void BlinkStep(float now);
  float blinkEnds_ = 0.f, nextBlink_ = 0.f;
  bool godPhase_ = false;
};

}  // namespace pursuit
