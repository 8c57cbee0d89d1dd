/*
 * Dazes a pursuer that enters the trigger, then ignores further entries until a delayed call
 * re-arms it.
 */
#include "effects/trigger_dizzy.h"

#include "enemies/cop_ai.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit {

void TriggerDizzy::OnEnable() { isDone = false; }

// With the delayed call cancelled isDone may stay set; OnEnable clears it.
void TriggerDizzy::OnDisable() { CancelInvoke("Rearm"); }

void TriggerDizzy::OnTriggerEnter(Collider& other) {
  if (isDone || other.gameObject().layer() != kPursuerLayer) return;
  isDone = true;
  if (PoolManager* pools = PoolManager::Instance())
    pools->RespawnPooled("ghostExplosion", transform().position());
  CopAI* ai = other.gameObject().GetComponentInParent<CopAI>();
  // The AI may sit on the body's object without being a parent of the collider.
  if (!ai) {
    if (Rigidbody* rb = other.attachedRigidbody()) ai = rb->GetComponent<CopAI>();
  }
  if (ai) ai->MakeDizzy(kDizzySeconds);
  Invoke("Rearm", freq, [this] { isDone = false; });
}

}  // namespace pursuit
