#pragma once
// A bird on the ground that takes off when something comes near: for 7 s it
// flutters about, picking a new point near where it is every fraction of a
// second, then it is gone as soon as no camera sees it. It is switched off
// rather than destroyed, so the stage tile it sits on brings it back, re-armed,
// each time the tile is laid.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

class BirdFlyer : public Cloneable<BirdFlyer> {
 public:
  uint32_t mask = 0xFFFFFFFFu;
  float lifespan = 7.f;
  float maxWaitTime = 0.7f;
  float ceiling = 20.f;
  bool flying = false;
  bool isDone = false;
  float endTime = 0.f;
  float nextPick = 0.f;
  float startedAt = 0.f;
  Vec3 goal{0.f};

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void Update() override;
  void OnBecameInvisible() override { seen_ = false; }
  void OnBecameVisible() override { seen_ = true; }

 private:
  void Pick();
  bool seen_ = true;
};

}  // namespace pursuit
