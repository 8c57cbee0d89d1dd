#pragma once
// A stage prop that breaks when hit: it freezes where it stands, blinks for a
// moment and disappears (deactivated, so a reused stage tile brings it back, or
// destroyed). Variants: an explosive prop blows up at once; a delayed-explosion
// prop catches fire, blinks faster and blows up after `detonationTime`, wrecking
// what stands near; a `justBlink` prop only blinks and stays. With `destroy` set
// the prop also ends by itself after `destroyDelay` seconds.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "world/collision_layers.h"

namespace pursuit {

class RemoveAnim : public Cloneable<RemoveAnim> {
 public:
  // Layers whose touch breaks props: objects that damage on contact, and clones.

  // Empty references are taken from the prop itself at creation.
  Ref<Renderer> visibleMesh;
  Ref<BoxCollider> myCollider;
  Ref<Rigidbody> rb;

  float delayUntilActive = 0.f;
  float minLifespan = 0.f;  // game time before which hits are ignored
  bool destroy = false;
  float destroyDelay = 10.f;
  bool justBlink = false;
  float setBlinkRate = 0.135f;  // a visible phase; a hidden one lasts half
  float blinkRate = 0.135f;     // the current phase
  float lastBlink = 0.f;
  bool renderOn = true;
  float deathTime = 0.f;
  float removingDelay = 1.1f;
  bool blinkingDisabled = true;
  bool origRbGravitySet = true;
  bool origRbKinematicSet = false;
  bool hitDone = false;
  bool isExplosive = false;
  bool delayedExplosion = false;
  bool detonated = false;
  float detonationTime = 1.55f;

  // A hit by a car, a weapon or a killer trigger.
  void GotHit();
  // A bomb: the prop is blown away at once.
  void GotBombed();
  // Sets the prop burning (once).
  void Detonate();
  void LifespanEnded();
  void RemoveDone();
  void Blink(bool on);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void RemapRefs(RefRemap& remap) override {
    remap(visibleMesh);
    remap(myCollider);
    remap(rb);
  }

 private:
  float Now() const;
  void Freeze();
  void StartBlinking();
  void SetColliderEnabled(bool on);
  // The renderer comes back on the frame after activation.
  uint64_t hiddenUntilFrame_ = 0;
};

}  // namespace pursuit
