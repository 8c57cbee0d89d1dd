/*
 * Each enable starts a fresh alpha tween whose setter stores the value in animColor and passes it
 * to the Text through Apply.
 */
#include "components/text_alpha.h"

#include "engine/tween/tweens.h"

namespace pursuit {

void TextAlpha::Apply() {
  if (Text* t = GetComponent<Text>()) t->color = animColor;
}

void TextAlpha::OnEnable() {
  animColor.a = 1.f;
  Apply();
  myTween.Kill();
  // The first loop takes alpha from 0 to 1 and the yoyo loop brings it back to 0: 1.2 s in all at
  // the default duration of 0.6.
  myTween = Tweens::To([this] { return animColor.a; },
                       [this](float a) {
                         animColor.a = a;
                         Apply();
                       },
                       1.f, duration)
                .From(0.f)
                .SetEase(Ease::OutExpo)
                .SetLoops(2, LoopType::Yoyo)
                .SetUpdate(TweenUpdate::RealTime)
                .SetLink(*this)
                .OnComplete([this] { Apply(); });
}

}  // namespace pursuit
