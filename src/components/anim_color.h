#pragma once
// Cycles a renderer's own material colour from `startColor` to `toColor` for
// ever (neon signs, warning lights).
#include "components/anim_settings.h"
#include "engine/core/component.h"
#include "engine/render/color.h"

namespace pursuit {

class AnimColor : public Cloneable<AnimColor> {
 public:
  Color startColor{0.f, 1.f, 0.f, 1.f};
  Color toColor{1.f, 0.f, 0.f, 1.f};
  float duration = 5.f;
  Ease myEase = Ease::Linear;
  LoopType myLoop = LoopType::Yoyo;
  TweenHandle myTween;

  void Start() override;
};

}  // namespace pursuit
