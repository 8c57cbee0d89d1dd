#pragma once
// A checkpoint gate of the rounds arena: the player's car driving through makes
// its lights flash with the god-mode material for 0.6 s, and then the gate goes
// off like a strong bomb, clearing the pursuers behind the car.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace pursuit {

class CheckpointLights : public Cloneable<CheckpointLights> {
 public:
  static constexpr float kFlashTime = 0.6f;

  float blinkRate = 0.0829f;
  Ref<Renderer> lights;  // empty: the one on this object
  bool isDone = false;
  bool flashing = false;
  float flashEnds = 0.f;
  float nextBlink = 0.f;
  bool lit = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override { remap(lights); }

 private:
  void Show(bool god);
  MaterialPtr ownMat_;
};

}  // namespace pursuit
