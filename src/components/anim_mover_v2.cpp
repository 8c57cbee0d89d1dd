/*
 * Makes a looping slide in Start and offers simple controls over its handle; an axis outside 0 to
 * 2 makes no tween.
 */
#include "components/anim_mover_v2.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void AnimMoverV2::Awake() { JitterDuration(settings, world().random()); }

void AnimMoverV2::Start() {
  if (chosenAxis < 0 || chosenAxis > 2) return;
  // The pause option is cleared on a copy, so the component's own settings keep their value.
  AnimSettings s = settings;
  s.doPaused = false;
  myTween = Tweens::LocalMoveAxis(transform(), chosenAxis, targetCoordinate, s.duration);
  ApplySettings(myTween, s).OnComplete([] { log::Dev("anim loop done"); });
}

void AnimMoverV2::Dev() {
  const Input* input = Input::current();
  if (!input) return;
  if (input->GetKeyDown(Key::Up)) Pause();
  if (input->GetKeyDown(Key::Right)) Play();
  if (input->GetKeyDown(Key::Left)) Rewind();
}

}  // namespace pursuit
