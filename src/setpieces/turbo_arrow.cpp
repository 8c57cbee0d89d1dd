/*
 * Gives the player's car a boost of `timer` on entry, unless time is not normal or, where
 * direction matters, its heading is over 60 degrees off.
 */
#include "setpieces/turbo_arrow.h"

#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"

namespace pursuit {

void TurboArrow::OnTriggerEnter(Collider& other) {
  if (!setpieces::IsPlayerCar(other)) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->run().timeMode != TimeMode::normal) return;
  const GameObject& car = setpieces::Who(other);
  if (requireSameDirection && Angle(car.transform.forward(), transform().forward()) > kMaxAngle)
    return;
  ++boosts;
  gm->GiveSpeedBoost(timer);
}

}  // namespace pursuit
