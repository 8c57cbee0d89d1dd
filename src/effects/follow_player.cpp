/*
 * Copies the player car's position, and its rotation on request, onto the object; with no manager
 * or car the object stays where it is.
 */
#include "effects/follow_player.h"

#include "engine/core/game_object.h"
#include "game/game_manager.h"

namespace pursuit {

void FollowPlayer::Follow() {
  const GameManager* gm = GameManager::Instance();
  const GameObject* car = gm ? gm->getPlayerTransform(true) : nullptr;
  if (!car) return;
  if (rotation) {
    transform().SetPositionAndRotation(car->transform.position(), car->transform.rotation());
  } else {
    transform().SetPosition(car->transform.position());
  }
}

}  // namespace pursuit
