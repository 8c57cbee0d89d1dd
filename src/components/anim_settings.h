#pragma once
// What the tween-driven animation components share: their easing, how they loop,
// how long one loop lasts, and the small start-up jitter that keeps copies of one
// prop (a row of swinging signs, a field of bobbing buoys) out of step.
#include "engine/core/random.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_types.h"

namespace pursuit {

struct AnimSettings {
  Ease myEase = Ease::Linear;
  LoopType myLoop = LoopType::Restart;
  int loopCount = -1;  // -1: endless
  float duration = 8.f;
  bool randomSeed = true;  // jitter `duration` by up to 4 % at creation
  bool autoKill = true;
  bool doPaused = false;  // real time: moves in the menus and while paused
};

// Settings with another duration and jitter than the movers' defaults.
inline AnimSettings MakeAnimSettings(float duration, bool randomSeed, bool doPaused = false) {
  AnimSettings s;
  s.duration = duration;
  s.randomSeed = randomSeed;
  s.doPaused = doPaused;
  return s;
}

// `duration` grows or shrinks by a uniform share of -4 % .. +4 %.
inline void JitterDuration(AnimSettings& s, Random& random) {
  if (s.randomSeed) s.duration += random.Range(-0.04f, 0.04f) * s.duration;
}

// Ease, loops, auto-kill and clock of `s` on a freshly made tween.
inline TweenHandle& ApplySettings(TweenHandle& tween, const AnimSettings& s) {
  tween.SetEase(s.myEase).SetLoops(s.loopCount, s.myLoop).SetAutoKill(s.autoKill);
  if (s.doPaused) tween.SetUpdate(TweenUpdate::RealTime);
  return tween;
}

}  // namespace pursuit
