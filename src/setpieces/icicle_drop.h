#pragma once
// The icicles of the frozen lake: three marked spots around a master. Each spot
// the player's car drives over counts once at the master and goes; when all
// three are counted the icicles come down (the master's spawner), a strong bomb
// goes off at the master and it is done ("SURVIVE THE ICICLES").
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class TriggerIcicleDrop : public Cloneable<TriggerIcicleDrop> {
 public:
  bool isMaster = false;
  Ref<TriggerIcicleDrop> master;
  int neededCount = 3;
  int currentCount = 0;
  ObjectRef icicleSpawner;  // template copied at the origin
  bool isDone = false;

  void Start() override;
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override {
    remap(master);
    remap(icicleSpawner);
  }

 private:
  void Count();
};

// An icicle that fell and went without wrecking the car counts as survived.
class IcicleCount : public Cloneable<IcicleCount> {
 public:
  void OnDisable() override;
};

// What the icicle master lets loose: `count` icicles dropped around the car, one
// every `interval`, from `height` up; then it goes.
class IcicleRain : public Cloneable<IcicleRain> {
 public:
  ObjectRef icicle;  // template
  int count = 12;
  float interval = 0.35f;
  float height = 18.f;
  float spread = 9.f;  // how far from the car an icicle may land
  int dropped = 0;

  void Start() override;
  void RemapRefs(RefRemap& remap) override { remap(icicle); }

 private:
  void Drop();
};

}  // namespace pursuit
