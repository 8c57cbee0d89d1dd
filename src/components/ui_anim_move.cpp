/*
 * Remember stores the placed position once; Animate puts the element back there and tweens it to
 * the raised target.
 */
#include "components/ui_anim_move.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void UIAnimMove::Awake() { Remember(); }

void UIAnimMove::Remember() {
  // A second reading after a slide would take the raised position as the start, and the element
  // would climb another 140 units.
  if (remembered_) return;
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
  RectTransform* rect = rectTransform.get();
  if (!rect) return;
  // Set only once a RectTransform is found, so a failed try in Awake is repeated by Animate.
  remembered_ = true;
  origPos = rect->anchoredPosition;
  targetPos = origPos + rise;
}

void UIAnimMove::Animate() {
  Remember();
  RectTransform* rect = rectTransform.get();
  if (!rect) return;
  myTween.Kill();
  rect->anchoredPosition = origPos;
  // The lambdas hold a Ref and look it up on each call, because the tween is linked to this
  // component while the RectTransform may belong to another object and go first.
  Ref<RectTransform> ref = rect;
  myTween = Tweens::To(
                [ref] {
                  const RectTransform* r = ref.get();
                  return r ? Vec3(r->anchoredPosition, 0.f) : Vec3(0.f);
                },
                [ref](Vec3 v) {
                  if (RectTransform* r = ref.get()) r->anchoredPosition = Vec2(v);
                },
                Vec3(targetPos, 0.f), duration)
                .SetEase(Ease::OutSine)
                .SetUpdate(TweenUpdate::RealTime)
                .SetLink(*this);
}

}  // namespace pursuit
