#pragma once
// The gun drone of the "drone" powerup. It hovers above the player's car,
// drifting about a point behind and beside it that moves every second, and
// zaps pursuers in reach with a short laser line: about one zap in five hits
// for one point of damage. After six hits it climbs away and switches itself
// off. The game manager owns one drone and calls it again and again:
// Reset(), place it, activate it, SetMaster(car).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class Collider;
class LineRenderer;
class Renderer;

class DroneCtrl : public Cloneable<DroneCtrl> {
 public:
  static constexpr float kHitChance = 0.22f;
  static constexpr Vec3 kHomePosition{0.f, 50.f, 90.f};
  // Where the home point goes when the drone leaves, from the drone.
  static constexpr Vec3 kLeaveOffset{0.f, 50.f, 50.f};
  static constexpr float kRemoveAfterLeaving = 2.f;

  ObjectRef myMaster;
  ObjectRef home;
  ObjectRef target;
  Vec3 curVel{0.f};
  Vec3 targetDir{0.f};
  float friction = 0.87f;
  float speed = 3.9f;
  float offsetRight = 4.f, offsetForward = 4.f;
  float height = 9.f;
  float shootDist = 18.f;
  float fireRate = 0.15f;
  float lastShot = -1000.f;
  float laserRate = 0.1f;
  float laserOffAt = 0.f;
  Ref<LineRenderer> line;
  Vec3 aim{0.f};
  float dist = 0.f;
  bool firing = false;
  Ref<Renderer> droneValo;
  int killCap = 6;
  int bulletsHitTarget = 0;
  bool magazineEmpty = false;

  void Reset();
  void SetMaster(GameObject* master) { myMaster = master; }
  void Remove();
  void SetTarget(GameObject* t);
  bool isLeaving() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void FirstActivation();
  void MakeHome();
  void ChooseTarget();
  void Fire();
  void MasterCheck();
  float Now() const;

  bool activatedOnce_ = false;
  std::vector<Collider*> found_;      // the overlap query's answer, kept for its room
  std::vector<GameObject*> enemies_;  // pursuers among them, without repeats
};

}  // namespace pursuit
