#pragma once
// The beam drone: a drone that stays where the scene put it and, every two
// seconds, jumps over a pursuer below it and beams that one up. No powerup
// calls it; a stage carries it where it wants pursuers lifted away.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class Collider;
class Renderer;

class DroneBeamCtrl : public Cloneable<DroneBeamCtrl> {
 public:
  static constexpr float kBeamEvery = 2.f;
  static constexpr float kBeamBusy = 0.9f;

  ObjectRef target;
  ObjectRef home;
  float height = 9.f;
  float shootDist = 18.f;
  Ref<Renderer> droneValo, myBeamLight;
  bool inProgress = false;
  int killCap = 6;
  int bulletsHitTarget = 0;
  bool magazineEmpty = false;

  void Reset();
  void Remove();

  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Lights(bool on);
  void LookForTarget();
  bool activatedOnce_ = false;
  std::vector<Collider*> found_;
  std::vector<GameObject*> enemies_;
};

}  // namespace pursuit
