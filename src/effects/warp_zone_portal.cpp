#include "effects/warp_zone_portal.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"
#include "world/collision_layers.h"

namespace pursuit {

void WarpZonePortal::Awake() { gameObject().tag = "Portal"; }

void WarpZonePortal::OnEnable() {
  closesAt_ = static_cast<float>(world().time().time()) + kOpenSeconds;
}

void WarpZonePortal::Update() {
  const GameManager* gm = GameManager::Instance();
  // A halted chase holds the portal open with everything else.
  if (gm && gm->isHalted()) {
    closesAt_ += world().time().deltaTime();
    return;
  }
  if (static_cast<float>(world().time().time()) >= closesAt_) gameObject().SetActive(false);
}

void WarpZonePortal::OnTriggerEnter(Collider& other) {
  const Rigidbody* rb = other.attachedRigidbody();
  const GameObject& who = rb ? rb->gameObject() : other.gameObject();
  if (who.layer() != kPlayerLayer) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->isHalted()) return;
  // Entering the warp zone (the game manager's side: choosing the arena, halting
  // the chase, hiding the car) is GameManager::EnterWarpZone, which the powerup
  // effects add to the game manager.
  gm->EnterWarpZone(true);
  gameObject().SetActive(false);
}

}  // namespace pursuit
