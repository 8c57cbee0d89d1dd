#pragma once
// The paint button's wiggle: each time it is shown it tilts to `rotaatio` and
// back four times, quickly, on real time (the menus run with the game stopped).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_types.h"

namespace pursuit {

class PaintButtonAnim : public Cloneable<PaintButtonAnim> {
 public:
  Ease myEase = Ease::InSine;
  LoopType myLoop = LoopType::Yoyo;
  float duration = 0.15f;
  Vec3 rotaatio{0.f, 0.f, 10.f};
  int loopCount = 4;
  TweenHandle myTween;

  void OnEnable() override;
};

}  // namespace pursuit
