/*
 * Tweens between a resting scale, captured once, and its enlarged copy; every Animate call
 * restarts from rest.
 */
#include "game/menu_bump.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void MenuBump::Remember() {
  // Only the first call measures. A later one could catch the object in mid-bump and take the
  // swollen size for its rest.
  if (remembered_) return;
  remembered_ = true;
  origScale_ = transform().localScale();
  bumpScale_ = origScale_ * scaling;
}

void MenuBump::OnEnable() {
  Remember();
  if (animateOnEnable) Animate();
}

void MenuBump::Animate() {
  Remember();
  myTween.Kill();
  transform().SetLocalScale(origScale_);
  myTween = Tweens::Scale(transform(), bumpScale_, duration)
                .SetEase(myEase)
                .SetLoops(myLoops, LoopType::Yoyo)
                .SetUpdate(TweenUpdate::RealTime)
                .SetLink(*this)
                .OnComplete([this] { transform().SetLocalScale(origScale_); });
}

}  // namespace pursuit
