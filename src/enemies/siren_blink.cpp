/*
 * Alternates two lamp groups on a timer. OnEnable draws a random phase and side, Update carries
 * the phase forward, and Show applies the state to both groups together.
 */
#include "enemies/siren_blink.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace pursuit {

void SirenBlink::OnEnable() {
  phase_ = world().random().Range(0.f, rate);
  Show(world().random().Value() < 0.5f);
}

void SirenBlink::Update() {
  if (rate <= 0.f) return;
  phase_ += world().time().deltaTime();
  if (phase_ < rate) return;
  // Keeps the overshoot so uneven frames do not stretch the cycle: at rate 0.18, a phase of 0.20
  // leaves 0.02.
  phase_ -= rate;
  if (phase_ >= rate) phase_ = 0.f;  // a long stall does not flicker to catch up
  Show(!aLit_);
}

void SirenBlink::Show(bool aOn) {
  aLit_ = aOn;
  for (const Ref<Renderer>& r : groupA) {
    if (Renderer* lamp = r.get()) lamp->SetMaterial(aOn ? litA : darkA);
  }
  for (const Ref<Renderer>& r : groupB) {
    if (Renderer* lamp = r.get()) lamp->SetMaterial(aOn ? darkB : litB);
  }
}

void SirenBlink::RemapRefs(RefRemap& remap) {
  remap(groupA);
  remap(groupB);
}

}  // namespace pursuit
