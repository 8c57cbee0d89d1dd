#pragma once
// The pillar the pillars powerup leaves where the car is: its moving part rises
// out of the ground with its collider off, so the car it was placed under
// drives on instead of being shoved down through the ground; then the collider
// comes on (unless the car is still there), the pillar stands for a moment in
// the pursuers' way, sinks back and goes to its pool.
//
//   sunk -> rising (no collider, 0.6 s) -> standing (collider, 0.4 s)
//        -> sinking (0.6 s) -> inactive in its pool
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class BoxCollider;

class Pillar : public Cloneable<Pillar> {
 public:
  static constexpr float kRiseSeconds = 0.6f, kStandSeconds = 0.4f, kSinkSeconds = 0.6f;
  // The player's car this close to the pillar's foot keeps the pillar a ghost.
  static constexpr float kClearance = 2.f;

  ObjectRef target;        // the moving part
  Ref<BoxCollider> colli;  // its collider
  float depth = -6.f;      // how far below its rest position the part starts and ends
  bool doPaused = false;   // its animation runs on unscaled time

  // Sinks the pillar now and returns it to its pool.
  void DoDeathAnim();
  bool standing() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override {
    remap(target);
    remap(colli);
  }

 private:
  void Place(float height);
  void SetCollider(bool on);
  bool CarInside();

  float restY_ = 0.f;
  float clock_ = 0.f;  // seconds since activation, on the animation's time
};

}  // namespace pursuit
