/*
 * Restarts a real-time rotation tween from the identity rotation whenever the object is enabled.
 */
#include "components/paint_button_anim.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void PaintButtonAnim::OnEnable() {
  // A tween cut off halfway leaves the button tilted, so the old one is killed and the rotation
  // reset before the new one starts.
  myTween.Kill();
  transform().SetLocalRotation(kQuatIdentity);
  myTween = Tweens::LocalRotate(transform(), rotaatio, duration)
                .SetEase(myEase)
                .SetLoops(loopCount, myLoop)
                .SetUpdate(TweenUpdate::RealTime);
}

}  // namespace pursuit
