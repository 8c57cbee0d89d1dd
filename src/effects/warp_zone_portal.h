#pragma once
// A portal into a warp zone: the player's car driving into it leaves the chase
// for the zone's arena. A portal the player leaves alone closes after a while,
// so the spawner can open the next one elsewhere.
#include "engine/core/component.h"

namespace pursuit {

class WarpZonePortal : public Cloneable<WarpZonePortal> {
 public:
  static constexpr float kOpenSeconds = 10.f;

  // Tagged "Portal", so whoever looks for portals (the built-in driver) finds it.
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  float closesAt_ = 0.f;
};

}  // namespace pursuit
