#pragma once
// Movers and props of the stages: a rolling boulder, a tank that fires shells,
// plants that grow to a random size, and the one-off pushes that send debris and
// props flying when they appear. Blinky blinks a renderer for a while (the new
// car at a round change).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/render/renderer.h"

namespace pursuit {

// Rolls along its forward axis (drifting a little right), its mesh turning.
class Vierija : public Cloneable<Vierija> {
 public:
  float speed = 9.f;
  float rollPerFrame = 1.5f;  // degrees
  ObjectRef mesh;             // the part that rolls; empty: nothing turns
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(mesh); }
};

// Fires a copy of `ammus` every `firerate` seconds while a run goes on.
class TankGun : public Cloneable<TankGun> {
 public:
  ObjectRef ammus;
  float firerate = 3.3f;
  int shots = 0;
  void OnEnable() override;
  void OnDisable() override { CancelInvoke(); }
  void RemapRefs(RefRemap& remap) override { remap(ammus); }

 private:
  void Fire();
};

// Grows from its start scale to a drawn end scale.
class Grower : public Cloneable<Grower> {
 public:
  bool randomize = true;
  float min = 0.6f, max = 2.f;
  float scaling = 1.f;
  float speed = 2.f;
  Vec3 endScale{1.f};
  void Awake() override;
  void Update() override;
};

// One push and spin when created, then it goes.
class PushAndTurn : public Cloneable<PushAndTurn> {
 public:
  bool randomRotation = false;
  Vec3 pushDir = kVecForward;
  float pushPower = 50.f;
  Vec3 turnAxis = kVecUp;
  float turnPower = 50.f;
  ForceMode forceMode = ForceMode::Impulse;
  void Start() override;
};

// Debris thrown up and forward with a random spin about one axis.
class AddForce : public Cloneable<AddForce> {
 public:
  float pushForce = 6.6f;
  void Start() override;
};

// Sends its body forward at `force`: once, or every frame with `constantForce`.
class SetVelocity : public Cloneable<SetVelocity> {
 public:
  float force = 15.f;
  bool constantForce = false;
  bool limitVelo = false;
  void Start() override;
  void FixedUpdate() override;
};

class Blinky : public Cloneable<Blinky> {
 public:
  float setBlinkRate = 0.14f;         // visible phase; the hidden one lasts half
  std::vector<Ref<Renderer>> rendit;  // empty: the renderers of this object and below
  bool blinking = false;
  float endAt = 0.f;
  float nextFlip = 0.f;
  bool shown = true;

  void AssignRenderers(const std::vector<Renderer*>& renderers);
  void SwitchOn(float duration);
  void Update() override;
  void RemapRefs(RefRemap& remap) override {
    for (auto& r : rendit) remap(r);
  }

 private:
  void Show(bool on);
};

}  // namespace pursuit
