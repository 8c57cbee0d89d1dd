/*
 * Turns an object towards target angles with a tween built in Start, so angles and duration must
 * be final by then.
 */
#include "components/anim_rotator.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void AnimRotator::Awake() { JitterDuration(settings, world().random()); }

void AnimRotator::Start() {
  myTween = Tweens::LocalRotate(transform(), Vec3{x, y, z}, settings.duration);
  ApplySettings(myTween, settings);
  if (fixedUpdate) myTween.SetUpdate(TweenUpdate::Physics);
}

void AnimRotator::Randomize(float seed) {
  for (float* a : {&x, &y, &z}) {
    // Zero marks an unused axis and stays zero: with a seed of 0.3, angles of 0, 30, 0 become 0,
    // 30.3, 0.
    if (*a != 0.f) *a += seed;
  }
}

}  // namespace pursuit
