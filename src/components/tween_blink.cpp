/*
 * Each Update steps the blink, then copies its state to the renderers.
 */
#include "components/tween_blink.h"

namespace pursuit {

void TweenBlink::Update() {
  blink.Step();
  // isOn tests for equality, so with negative false the renderers show while testBool is false.
  const bool on = blink.isOn(negative);
  if (rendit.empty()) {
    if (Renderer* r = rendi.get()) r->SetEnabled(on);
    return;
  }
  for (const auto& ref : rendit) {
    if (Renderer* r = ref.get()) r->SetEnabled(on);
  }
}

}  // namespace pursuit
