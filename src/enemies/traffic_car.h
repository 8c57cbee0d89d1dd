#pragma once
// A car of the town's traffic: it drives its lane in a straight line at about
// 30 units a second without physics, follows a slower car of its own lane at
// a shorter distance, stops for 0.3 to 0.9 s when the player's car or a
// pursuer is in the way and looks again, and is wrecked once it touches a
// pursuer after having been on screen. Its trip ends out of sight: when its
// lane is driven, or when it has lived `lifespan` seconds unseen.
#include <vector>

#include "enemies/pos_rot.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace pursuit {

class Collider;

class TrafficCar : public Cloneable<TrafficCar> {
 public:
  static constexpr float kCrashRadius = 2.4f;

  TrafficDirection myDirection = TrafficDirection::left;
  float speed = 30.f;
  float origSpeed = 30.f;
  int accel = 3;
  int goal = 9999;
  float killTime = 10.f;
  LayerMask layerMask;     // what counts as a crash (pursuers)
  LayerMask obstacleMask;  // what it brakes for (the player's car, pursuers)
  float seeDist = 30.f;
  float seeDistShort = 20.f;
  float deathTime = 1e30f;
  float lifespan = 10.f;
  float readyToAccelerate = 0.f;
  Ref<TrafficCar> otherCar;
  bool hasBeenSeen = false, isVisible = false;
  Vec3 collisionPos{0.f};
  // What the wreck of this car flies off as; none: it is simply removed.
  bool leaveWreck = true;

  TrafficCar();
  void SetGoal(int g, TrafficDirection dir);
  // Wrecks the car: a flying copy without the traffic behaviour, the car gone.
  void Wreck();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  bool Blocked(float now);
  void Remove();
  float Now() const;
  std::vector<Collider*> hits_;
};

}  // namespace pursuit
