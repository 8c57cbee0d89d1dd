#pragma once
// The decoy of the "decoy" powerup: a ghostly copy of the player's car that
// drives off on its own at 60 % of the car's speed, steered by the player's
// own inputs mirrored, and draws every pursuer after it. After its lifespan it
// flies back into the car, spinning, and bursts; the pursuers turn back to the car.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class Rigidbody;

class DummyDecoy : public Cloneable<DummyDecoy> {
 public:
  static constexpr float kReturnRate = 0.24f;
  static constexpr float kReturnSpin = 720.f;
  static constexpr float kArrivedSquared = 2.f;  // within sqrt(2) units of the car

  float lifespan = 8.f;
  float removeAt = 0.f;
  float prosentti = 0.f;
  float steer = 0.f, turnAngle = 0.f, angle = 0.f;
  Vec3 curVel{0.f};
  Vec3 wantedAngularVelocity{0.f};
  Ref<Rigidbody> rb;

  bool returning() const;
  void Kill();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void TakeCarBody();
  void Drive(float dt);
  void Return(float dt);
  bool killed_ = false;
};

}  // namespace pursuit
