/*
 * Begin starts a tween that swings startValue, and Step turns that value into a switch that holds
 * its state between two thresholds.
 */
#include "components/blink_hysteresis.h"

#include <algorithm>

#include "engine/tween/tweens.h"

namespace pursuit {

void BlinkHysteresis::Begin(const Component& owner, bool realTime) {
  // Saved before the tween starts, because the tween overwrites startValue.
  initValue = startValue;
  if (treshold >= duration) treshold = duration - kMinTreshold;
  treshold = std::max(treshold, kMinTreshold);
  myTween.Kill();
  myTween = Tweens::To([this] { return startValue; }, [this](float v) { startValue = v; }, endValue,
                       duration)
                .SetEase(myEase)
                .SetLoops(-1, myLoop)
                .SetLink(owner);
  if (realTime) myTween.SetUpdate(TweenUpdate::RealTime);
}

void BlinkHysteresis::Step() {
  // With a swing from 1 to 3 and a threshold of 0.1, the switch sets above 2.9 and clears below
  // 1.1.
  if (startValue > endValue - treshold) {
    testBool = true;
  } else if (startValue < initValue + treshold) {
    testBool = false;
  }
}

}  // namespace pursuit
