/*
 * Sorts whatever touches the trigger by the layer of its moving object, not of the collider that
 * was hit, so a body with colliders on child objects is judged as one. Start settles the car
 * reference and the cops flag, which the trigger callbacks then read.
 */
#include "enemies/player_score.h"

#include "enemies/cop_ai.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"
#include "vehicles/car_ctrl.h"

namespace pursuit {

namespace {
// The object that moves with a collider: its body's object, else its own.
GameObject& Mover(Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->gameObject() : c.gameObject();
}
}  // namespace

void PlayerScore::Start() {
  if (const GameManager* gm = GameManager::Instance()) cops = gm->useEnemies;
  // A reference set beforehand wins; the parent search is a fallback.
  if (!myCtrl) myCtrl = gameObject().GetComponentInParent<CarCtrl>();
}

void PlayerScore::OnTriggerStay(Collider& other) {
  GameObject& go = Mover(other);
  if (go.layer() == kPursuerLayer) {
    if (CarCtrl* ctrl = myCtrl.get()) ctrl->Boost();
  } else if (go.layer() == kPulledLayer) {
    const Vec3 centre = transform().position();
    // The step scales with game time: 0.02 s at 30 units per second moves at most 0.6 units.
    go.transform.SetPosition(
        MoveTowards(go.transform.position(), centre, kPullSpeed * world().time().deltaTime()));
  }
}

void PlayerScore::OnTriggerExit(Collider& other) {
  GameObject& go = Mover(other);
  if (go.layer() != kPursuerLayer || !cops) return;
  if (CopAI* ai = go.GetComponent<CopAI>()) ai->Sladitus();
}

}  // namespace pursuit
