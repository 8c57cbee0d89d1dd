#pragma once
// A one-way slide with a landing: when its loops are done it leaves a particle
// burst where it stopped and, during a run, shakes the camera (a crashing
// column, a dropped crate).
#include "components/anim_settings.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class AnimMoverWEnd : public Cloneable<AnimMoverWEnd> {
 public:
  static constexpr float kShakePower = 0.74f, kShakeTime = 0.3f;

  int chosenAxis = 1;
  float targetCoordinate = 0.f;
  AnimSettings settings;
  ObjectRef endParticle;  // template; may be empty
  TweenHandle myTween;

  void Awake() override;
  void Start() override;
  void RemapRefs(RefRemap& remap) override { remap(endParticle); }

 private:
  void Done();
};

}  // namespace pursuit
