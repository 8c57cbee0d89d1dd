/*
 * A chain of one-shot waits: Wait schedules Next, which shows the following material and calls
 * Wait again.
 */
#include "components/tween_material_swap.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace pursuit {

void TweenMaterialSwap::Start() {
  if (!rendi) rendi = GetComponent<Renderer>();
  Wait(world().random().Range(kMinRest, kMaxRest));
}

void TweenMaterialSwap::Wait(float seconds) {
  myTween = Tweens::Wait(seconds).SetLink(*this).OnComplete([this] { Next(); });
}

void TweenMaterialSwap::Next() {
  // An empty list ends the chain, as no new wait starts, and must not reach the modulo by zero
  // below.
  if (materials.empty()) return;
  chosenMat = (chosenMat + 1) % static_cast<int>(materials.size());
  if (Renderer* r = rendi.get()) r->SetMaterial(materials[static_cast<size_t>(chosenMat)]);
  // With three materials, 1 and 2 show for 0.2 s each, then 0 stays for a new random rest.
  Wait(chosenMat == 0 ? world().random().Range(kMinRest, kMaxRest) : kFlick);
}

}  // namespace pursuit
