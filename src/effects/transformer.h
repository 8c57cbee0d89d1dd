#pragma once
// The transformer powerup: the car turns into a helicopter. The transformer
// object rides on the car (the car itself is hidden and untouchable while it
// runs); its first child is the helicopter, which lifts off, hovers and comes
// back down (TransformerCtrl), and shoots the pursuers within reach with its
// gun (TransformerGun).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class AudioSource;
class Collider;
class LineRenderer;

// The helicopter's lift: played forward as the transformer appears, backward
// 4 s later. The animation moves the helicopter's local position between
// `from` and `to` over `seconds`.
class TransformerCtrl : public Cloneable<TransformerCtrl> {
 public:
  static constexpr float kReverseAfter = 4.f;
  ObjectRef helicopter;
  Vec3 from{0.f}, to{0.f, 6.f, 0.f};
  float seconds = 0.6f;
  bool isDone = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
  // 1 with the helicopter at the top, 0 on the ground.
  float lift() const { return t_; }

 private:
  void Fly();
  void Rewind();
  int direction_ = 0;  // +1 up, -1 down, 0 still
  float t_ = 0.f;
};

class TransformerGun : public Cloneable<TransformerGun> {
 public:
  float shootDist = 24.f;
  float fireRate = 0.15f;
  float laserRate = 0.1f;
  Ref<LineRenderer> line;
  Ref<AudioSource> myAudio;
  ObjectRef target, myMaster;
  int killCap = 6;
  int bulletsHitTarget = 0;
  bool magazineEmpty = false;
  float hitChance = 0.22f;

  void Awake() override;
  void OnDisable() override { Reset(); }
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
  void Reset() {
    bulletsHitTarget = 0;
    magazineEmpty = false;
  }
  int shotsFired() const { return shots_; }

 private:
  void Shoot(GameObject& at);
  double lastShot = -1.0e9;
  double laserOffAt = 0.0;
  int shots_ = 0;
  std::vector<Collider*> hits_;
  std::vector<GameObject*> enemies_;
};

}  // namespace pursuit
