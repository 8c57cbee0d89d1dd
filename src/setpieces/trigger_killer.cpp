/*
 * Turns trigger contacts into damage by one of two paths. Normally OnTriggerEnter acts at once, at
 * most once per damageRate; with useTriggerStay it only clears the timer, and OnTriggerStay acts
 * once enough contact time has built up. Both filter by mask, let DealWith act on the object's
 * layer and then call LoseHitpoint, except for wrecks.
 */
#include "setpieces/trigger_killer.h"

#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/remove_anim.h"

namespace pursuit {

float TriggerKiller::Now() const { return static_cast<float>(world().time().time()); }

void TriggerKiller::DealWith(GameObject& who) {
  const int layer = who.layer();
  GameManager* gm = GameManager::Instance();
  switch (layer) {
    case kPlayerLayer:
    case kPursuerLayer: {
      MyCollision* damage = who.GetComponent<MyCollision>();
      if (!damage) break;
      const bool wasDone = damage->isDone;
      if (overkill) {
        damage->ClearKill(true);
      } else {
        damage->KillByExplosion();
      }
      // A car that was already done before this contact is not counted again.
      if (countEnemyHits && layer == kPursuerLayer && !wasDone && damage->isDone) {
        ++enemyHits;
        if (gm) gm->WreckingBallHit(who.transform.position(), enemyHits);
      }
      break;
    }
    case kWreckLayer:
    case kDetachedLayer:
      who.SetActive(false);
      break;
    case kPropLayer:
      if (RemoveAnim* anim = who.GetComponent<RemoveAnim>()) anim->GotHit();
      break;
    case kHurtLayer:
      if (destroyerKillsMe) {
        // Makes the caller's LoseHitpoint switch the hazard off on this very contact, even where
        // hit points were not in use: 0 goes to -1, which is <= 0.
        useHitpoints = true;
        hitpoints = 0;
      }
      break;
    default:
      break;
  }
}

void TriggerKiller::LoseHitpoint() {
  if (!useHitpoints) return;
  --hitpoints;
  if (hitpoints <= 0) gameObject().SetActive(false);
}

void TriggerKiller::OnTriggerEnter(Collider& other) {
  GameObject& who = setpieces::Who(other);
  if (!(mask & LayerBit(who.layer()))) return;
  if (useTriggerStay) {
    stayed = 0.f;
    return;
  }
  const float now = Now();
  if (now < nextDamage) return;
  nextDamage = now + damageRate;
  // Read before DealWith, so a car wrecked by this contact still costs a hit point, whatever its
  // layer is afterwards.
  const bool wreck = who.layer() == kWreckLayer;
  DealWith(who);
  if (GameManager* gm = GameManager::Instance()) gm->Explode(0, transform().position());
  if (!wreck) LoseHitpoint();
}

void TriggerKiller::OnTriggerStay(Collider& other) {
  if (!useTriggerStay) return;
  GameObject& who = setpieces::Who(other);
  if (!(mask & LayerBit(who.layer()))) return;
  stayed += world().time().deltaTime();
  if (stayed < stayTreshold) return;
  DealWith(who);
  setpieces::Pooled("flash", who.transform.position());
  if (who.layer() != kWreckLayer) LoseHitpoint();
}

}  // namespace pursuit
