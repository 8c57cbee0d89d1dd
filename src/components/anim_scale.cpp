/*
 * Reads its fields once, in Start, to build the tween; nothing here rebuilds it afterwards.
 */
#include "components/anim_scale.h"

#include "engine/tween/tweens.h"

namespace pursuit {

void AnimScale::Start() {
  myTween = Tweens::Scale(transform(), skaalaus, duration)
                .SetEase(myEase)
                .SetLoops(-1, myLoop)
                .SetUpdate(TweenUpdate::RealTime);
}

}  // namespace pursuit
