#pragma once
// The beam that lifts a pursuer into the sky: it stops steering, rises and
// spins on the air layer, and is wrecked a second later. On every pursuer car;
// the "beam 'em up" powerup and the rounds' change beam them all at once
// (GameManager::BeamEnemies), the beam drone one at a time.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class CopAI;
class MyCollision;
class Rigidbody;

class BeamUp : public Cloneable<BeamUp> {
 public:
  static constexpr float kRiseSpeed = 25.f;
  // The spin, in radians a second about the vertical; the most a body may spin.
  static constexpr float kSpin = 7.f;
  static constexpr float kWreckAfter = 1.f;

  Ref<CopAI> myAI;
  Ref<MyCollision> myColli;
  Ref<Rigidbody> rb;

  void BeamMeUp();
  void Kill();
  bool isBeaming() const { return beaming_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  bool beaming_ = false;
  uint32_t savedConstraints_ = 0;
};

}  // namespace pursuit
