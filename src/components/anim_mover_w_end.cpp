/*
 * Slides an object along one axis and, when the tween completes, marks the landing with particles
 * and a camera shake.
 */
#include "components/anim_mover_w_end.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/game_manager.h"
#include "vehicles/shake.h"

namespace pursuit {

void AnimMoverWEnd::Awake() { JitterDuration(settings, world().random()); }

void AnimMoverWEnd::Start() {
  if (chosenAxis < 0 || chosenAxis > 2) return;
  myTween = Tweens::LocalMoveAxis(transform(), chosenAxis, targetCoordinate, settings.duration);
  ApplySettings(myTween, settings).OnComplete([this] { Done(); });
}

void AnimMoverWEnd::Done() {
  log::Dev("AnimationDone");
  // The burst is placed at the object's world position with no rotation. An empty template skips
  // only the burst; the shake still follows.
  if (GameObject* t = endParticle.get())
    world().Instantiate(*t, transform().position(), kQuatIdentity);
  GameManager* gm = GameManager::Instance();
  if (gm && gm->isGameStarted()) {
    if (Shake* shake = gm->cameraShake.get()) shake->ShakeMe(kShakePower, kShakeTime);
  }
}

}  // namespace pursuit
