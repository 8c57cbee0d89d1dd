/*
 * Finds the object behind the collider that entered, through its rigidbody if it has one, and
 * reacts only to the arena car.
 */
#include "effects/warp_zone_item.h"

#include "effects/warp_zone_ctrl.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "world/pool_manager.h"

namespace pursuit {

void WarpZoneItem::OnTriggerEnter(Collider& other) {
  const GameObject* car = player.get();
  if (!car) return;
  const Rigidbody* rb = other.attachedRigidbody();
  const GameObject& who = rb ? rb->gameObject() : other.gameObject();
  if (&who != car) return;
  if (WarpZoneCtrl* arena = master.get()) arena->Collected();
  if (PoolManager* pools = PoolManager::Instance())
    pools->RespawnPooled("flash", transform().position());
  // Switched off on the first touch, so it counts once per visit; the arena's OnEnable switches it
  // on again.
  gameObject().SetActive(false);
}

void WarpZoneItem::RemapRefs(RefRemap& remap) {
  remap(player);
  remap(master);
}

}  // namespace pursuit
