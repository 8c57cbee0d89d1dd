#pragma once
// The aircraft parked on the launch pads. Ignite starts the exhaust and spins
// the rotor (or propeller); Fly lifts off. The helicopter rises turning on the
// spot, then at take-off flies off forward, brings its follow-up with it, and
// at the end of its flight wrecks every pursuer on the stage from the air. The
// miniplane rolls forward, takes off faster, and unlocks itself as a car.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace pursuit {

class ParticleSystem;

class AircraftCtrl : public Component {
 public:
  ObjectRef roottori;  // the rotor or propeller
  Ref<ParticleSystem> particles;
  float x = 0.f, y = 0.f, z = 0.f;  // the rotor's target local angles of one spin loop
  float duration = 5.f;
  Ease myEase = Ease::Linear;
  LoopType myLoop = LoopType::Incremental;
  bool doPaused = false;
  bool flyMode = false, takeOffDone = false, allDone = false;
  bool ignited = false;
  int flySpeed = 1;

  void Ignite();
  void Fly();
  virtual void TakeOff() = 0;
  virtual void Destroy();

  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 protected:
  virtual void OnIgnite() {}
  virtual void FlyStep(float dt) = 0;
  virtual float TakeOffDelay() const = 0;
  virtual float DestroyDelay() const = 0;
  // Unlocks car `name` with its banner, when still locked.
  static void UnlockCar(const char* name);
};

class HelicopterCtrl : public Cloneable<HelicopterCtrl, AircraftCtrl> {
 public:
  Vec3 flyDir{0.f, 10.f, 0.f};
  ObjectRef heliSpawner;  // copied at take-off, may be absent

  void TakeOff() override;
  void Destroy() override;
  void RemapRefs(RefRemap& remap) override;

 protected:
  void OnIgnite() override;
  void FlyStep(float dt) override;
  float TakeOffDelay() const override { return 5.f; }
  float DestroyDelay() const override { return 14.f; }
};

class MiniplaneCtrl : public Cloneable<MiniplaneCtrl, AircraftCtrl> {
 public:
  void TakeOff() override;

 protected:
  void FlyStep(float dt) override;
  float TakeOffDelay() const override { return 3.f; }
  float DestroyDelay() const override { return 10.f; }
};

}  // namespace pursuit
