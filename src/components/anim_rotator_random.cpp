/*
 * Draws one target angle per axis in Awake, then builds the rotation from them in Start; a range
 * left at zero keeps its target at zero.
 */
#include "components/anim_rotator_random.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void AnimRotatorRandom::Awake() {
  Random& r = world().random();
  x = r.Range(xMinMax.x, xMinMax.y);
  y = r.Range(yMinMax.x, yMinMax.y);
  z = r.Range(zMinMax.x, zMinMax.y);
}

void AnimRotatorRandom::Start() {
  myTween = Tweens::LocalRotate(transform(), Vec3{x, y, z}, settings.duration);
  ApplySettings(myTween, settings);
}

}  // namespace pursuit
