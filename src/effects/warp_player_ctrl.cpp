/*
 * Turns the first collision into a lasting crashed state with two pooled effects; further contacts
 * do nothing until Ignite clears the flag.
 */
#include "effects/warp_player_ctrl.h"

#include "engine/core/game_object.h"
#include "world/pool_manager.h"

namespace pursuit {

void WarpPlayerCtrl::OnCollisionEnter(const Collision&) {
  if (crashed) return;
  crashed = true;
  if (PoolManager* pools = PoolManager::Instance()) {
    const Vec3 at = transform().position();
    pools->RespawnPooled("debrisExplosion", at);
    pools->RespawnPooled("explosionMedium", at);
  }
}

}  // namespace pursuit
