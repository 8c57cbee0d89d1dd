/*
 * Reacts to an object's deactivation, either by spawning something in its place or by destroying
 * it. The spawn is chosen in order: default explosion, then template, then pooled flash.
 */
#include "world/spawn_on_disable.h"

#include "engine/core/world.h"
#include "world/game_blasts.h"
#include "world/pool_manager.h"

namespace pursuit {

void SpawnOnDisable::OnDisable() {
  if (!blasts::RunInProgress()) return;
  const Vec3 at = transform().position();
  if (useDefaultExplosion) {
    blasts::Explode(defaultExplosionSize, at);
  } else if (const GameObject* t = spawnTemplate.get()) {
    GameObject* copy = world().Instantiate(*t, at, kQuatIdentity);
    // A template kept inactive can yield an inactive copy, which would otherwise stay unseen.
    if (copy && !copy->activeSelf()) copy->SetActive(true);
  } else if (PoolManager* pools = PoolManager::Instance()) {
    pools->RespawnPooled("flash", at);
  }
}

void RemoveOnDisable::OnDisable() { world().Destroy(&gameObject()); }

}  // namespace pursuit
