#include "world/destroy_invisible.h"

#include "engine/render/renderer.h"
#include "vehicles/my_collision.h"

namespace pursuit {

void DestroyInvisible::RemapRefs(RefRemap& remap) { remap(myCollision); }

void DestroyInvisible::Awake() {
  if (!myCollision) myCollision = GetComponent<MyCollision>();
}

void DestroyInvisible::OnBecameInvisible() {
  if (!hasBeenVisible) return;
  // Told a frame late: by now a blinking renderer may be shown and seen again,
  // or still switched off. Either way the car is not out of sight.
  for (const auto& comp : gameObject().components()) {
    if (const auto* r = dynamic_cast<const Renderer*>(comp.get());
        r && (!r->isActiveAndEnabled() || r->isVisible())) {
      return;
    }
  }
  if (MyCollision* c = myCollision.get()) c->SilentKill();
}

}  // namespace pursuit
