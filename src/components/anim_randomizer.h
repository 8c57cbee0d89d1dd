#pragma once
// Puts a group of movers and rotators out of step with other copies of the same
// prop: one shared random shift added to every listed mover's duration and to
// every listed rotator's angles and duration, at creation (before they start).
#include <vector>

#include "components/anim_mover.h"
#include "components/anim_rotator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class AnimRandomizer : public Cloneable<AnimRandomizer> {
 public:
  float randomSeed = 0.f;
  std::vector<Ref<AnimMover>> movers;
  std::vector<Ref<AnimRotator>> rotators;

  void Awake() override;
  void RemapRefs(RefRemap& remap) override {
    for (auto& m : movers) remap(m);
    for (auto& r : rotators) remap(r);
  }
};

}  // namespace pursuit
