/*
 * Turns a player car's entry into the trigger into a single pickup: the trigger checks who entered
 * and the state of the game, then Pickup reports the position and switches the object off.
 */
#include "world/medkit.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"

namespace pursuit {

void Medkit::Awake() { gameObject().tag = "Pickup"; }

void Medkit::Pickup() {
  isDone = true;
  if (GameManager* gm = GameManager::Instance()) gm->MedkitPicked(transform().position());
  gameObject().SetActive(false);
}

void Medkit::OnTriggerEnter(Collider& other) {
  const Rigidbody* rb = other.attachedRigidbody();
  // A collider on a child part counts as the car through its rigidbody.
  const GameObject& who = rb ? rb->gameObject() : other.gameObject();
  // Only the player's car may use it.
  if (who.layer() != kPlayerLayer) return;
  const GameManager* gm = GameManager::Instance();
  if (!gm || gm->isGameOver() || isDone) return;
  log::Dev("{} picked up medkit: {}", who.name, gameObject().name);
  Pickup();
}

}  // namespace pursuit
