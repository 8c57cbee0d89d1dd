#pragma once
// A medkit on the ground: the car that drives over it gets one hit point back
// (GameManager::MedkitPicked). It works once per appearance; its spawner
// brings it back.
#include "engine/core/component.h"
#include "world/collision_layers.h"

namespace pursuit {

class Collider;

class Medkit : public Cloneable<Medkit> {
 public:
  bool isDone = false;

  void Pickup();

  void Awake() override;
  void OnEnable() override { isDone = false; }
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace pursuit
