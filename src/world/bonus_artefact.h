#pragma once
// A homing pickup: it appears somewhere on the stage and flies straight at the
// car, a little faster than the car can drive, so it nearly always arrives;
// touching the car hands over the next powerup. It blinks for its last two
// seconds and is gone six seconds after it appeared, or at once when the chase
// is halted (time stopped, the car inside a warp zone). The end times are game
// times, so they stand still while the game is paused.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "world/collision_layers.h"

namespace pursuit {

class Collider;
class Renderer;

class BonusArtefact : public Cloneable<BonusArtefact> {
 public:
  float lifespan = 6.f;
  float blinkDuration = 2.f;
  float blinkRate = 0.1f;  // seconds between blink toggles
  Ref<Renderer> rendi;
  bool warning = false;
  // Game times of the warning and of the removal, set at activation.
  float warningAt = 0.f, removeAt = 0.f;

  void Warning() { warning = true; }
  void Remove();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float Now() const;
  void Blink(float now);
  float nextBlink_ = 0.f;
};

}  // namespace pursuit
