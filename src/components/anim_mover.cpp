/*
 * Builds one position tween on first need and lets other objects drive it through the handle.
 */
#include "components/anim_mover.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void AnimMover::Awake() { JitterDuration(settings, world().random()); }

void AnimMover::Start() { Build(); }

void AnimMover::Build() {
  // Play, PlayBackwards and Rewind also call Build, so they work before Start has run; this flag
  // stops Start from making a second tween.
  if (built_) return;
  built_ = true;
  if (chosenAxis < X || chosenAxis > Z) return;
  myTween = Tweens::LocalMoveAxis(transform(), chosenAxis, targetCoordinate, settings.duration);
  ApplySettings(myTween, settings).OnComplete([this] { Done(); });
  if (startPaused) myTween.Rewind();
}

// When both flags are set, the rewind comes before the object is destroyed.
void AnimMover::Done() {
  if (rewindWhenDone) myTween.Rewind();
  if (destroyWhenDone) world().Destroy(&gameObject());
}

void AnimMover::Rewind() {
  Build();
  myTween.Rewind();
}
void AnimMover::Kill() { myTween.Kill(); }
void AnimMover::Play() {
  Build();
  myTween.PlayForward();
}
void AnimMover::PlayBackwards() {
  Build();
  myTween.PlayBackwards();
}
void AnimMover::Pause() { myTween.Pause(); }

}  // namespace pursuit
