#pragma once
// The clock of the blinking components: a value swings between `initValue` and
// `endValue`, and the switch flips near either end only, so a blink never
// flickers around one crossing point. Blink speed comes from `duration`, the
// share of time on from the ease and loop type.
#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_types.h"

namespace pursuit {

struct BlinkHysteresis {
  static constexpr float kMinTreshold = 0.1f;

  float startValue = 1.f;
  float endValue = 3.f;
  float initValue = 1.f;
  float treshold = 0.1f;
  float duration = 1.f;
  Ease myEase = Ease::Linear;
  LoopType myLoop = LoopType::Yoyo;
  bool testBool = false;
  TweenHandle myTween;

  // Remembers the start, fixes the threshold and starts the endless swing,
  // owned by `owner`; on real time when asked.
  void Begin(const Component& owner, bool realTime);
  // Moves the switch for the value now.
  void Step();
  bool isOn(bool negative) const { return testBool == negative; }
};

inline BlinkHysteresis BlinkOfDuration(float duration) {
  BlinkHysteresis b;
  b.duration = duration;
  return b;
}

}  // namespace pursuit
