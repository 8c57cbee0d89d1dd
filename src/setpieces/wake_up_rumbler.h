#pragma once
// Sleeping creatures: the rumbler in the scrapyard, the bear in the woods. The
// player's car driving up to one wakes it (WakeUpRumbler): the creature gets up
// and chases the car for ever after (Runner), and waking it opens its car.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class StagePopulate;

class WakeUpRumbler : public Cloneable<WakeUpRumbler> {
 public:
  Ref<StagePopulate> stagePopulate;  // empty: the tile above it, if any
  ObjectRef runnerTemplate;
  std::string unlockName = "SCRAP";
  bool useSpawner = false;
  ObjectRef spawner;  // template copied at the origin
  ObjectRef sleeper;  // the sleeping creature, hidden once it wakes
  bool isDone = false;

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;
};

class Runner : public Cloneable<Runner> {
 public:
  float speed = 6.f;
  float rotSpeed = 30.f;
  ObjectRef target;

  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(target); }
};

}  // namespace pursuit
