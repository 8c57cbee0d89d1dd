#include "world/destroy_invisible.h"

#include "vehicles/my_collision.h"

namespace pursuit {

void DestroyInvisible::RemapRefs(RefRemap& remap) { remap(myCollision); }

void DestroyInvisible::Awake() {
  if (!myCollision) myCollision = GetComponent<MyCollision>();
}

void DestroyInvisible::OnBecameInvisible() {
  if (!hasBeenVisible) return;
  if (MyCollision* c = myCollision.get()) c->SilentKill();
}

}  // namespace pursuit
