#pragma once
// A pulse: the object's uniform scale swings to `skaalaus` and loops for ever, on
// real time so it pulses in the menus too (badges, arrows, glowing pickups).
#include "components/anim_settings.h"
#include "engine/core/component.h"

namespace pursuit {

class AnimScale : public Cloneable<AnimScale> {
 public:
  float skaalaus = 1.2f;
  float duration = 2.f;
  Ease myEase = Ease::Linear;
  LoopType myLoop = LoopType::Restart;
  TweenHandle myTween;

  void Start() override;
};

}  // namespace pursuit
