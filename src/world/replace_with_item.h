#pragma once
// An item crate: driving through it bursts it in a flash, and a moment later a
// coin pops out where it stood (GameManager::SpawnItem, which keeps the coin
// away from the car and from the last coin). A crate works once: `isDone` is
// cleared only when the crate is made, so a reused stage tile keeps it spent.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "world/collision_layers.h"

namespace pursuit {

class AudioSource;
class Collider;

class ReplaceWithItem : public Cloneable<ReplaceWithItem> {
 public:
  static constexpr float kCoinDelay = 0.45f;
  bool isDone = false;
  Ref<AudioSource> mySFX;  // may be empty
  ObjectRef replaceable;   // the crate's visible part
  float replaceAt = 0.f;   // game time the coin comes; 0 while untouched

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Replace();
};

}  // namespace pursuit
