#pragma once
// An AnimRotator whose target angles are drawn at creation from a range per axis,
// so copies of one prop lean and swing each its own way.
#include "components/anim_settings.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

class AnimRotatorRandom : public Cloneable<AnimRotatorRandom> {
 public:
  Vec2 xMinMax{0.f}, yMinMax{0.f}, zMinMax{0.f};
  AnimSettings settings = MakeAnimSettings(0.5f, false);
  float x = 0.f, y = 0.f, z = 0.f;  // drawn at creation
  TweenHandle myTween;

  void Awake() override;
  void Start() override;
};

}  // namespace pursuit
