/*
 * Builds one paused scale tween on first need; Rewind, Play and PlayBackwards then drive it, and
 * work even before Start has run.
 */
#include "components/anim_scale_manual.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void AnimScaleManual::Start() { Build(); }

void AnimScaleManual::Build() {
  // Without this flag, a Start that follows an early Play would replace the running tween with a
  // paused one.
  if (built_) return;
  built_ = true;
  myTween = Tweens::Scale(transform(), skaalaus, settings.duration);
  // Real time is set here whatever settings.doPaused says.
  ApplySettings(myTween, settings).SetUpdate(TweenUpdate::RealTime).OnComplete([this] { Done(); });
  myTween.Pause();
}

void AnimScaleManual::Done() {
  if (rewindWhenDone) myTween.Rewind();
  if (destroyWhenDone) world().Destroy(&gameObject());
}

void AnimScaleManual::Rewind() {
  Build();
  myTween.Rewind();
}
void AnimScaleManual::Play() {
  Build();
  myTween.PlayForward();
}
void AnimScaleManual::PlayBackwards() {
  Build();
  myTween.PlayBackwards();
}

}  // namespace pursuit
