/*
 * Runs the blink on real time, and steps it before reading so the image shows this frame's state.
 */
#include "components/tween_image_blink.h"

namespace pursuit {

void TweenImageBlink::Start() {
  if (!rendi) rendi = GetComponent<Image>();
  blink.Begin(*this, true);
}

void TweenImageBlink::Update() {
  blink.Step();
  if (Image* image = rendi.get()) image->SetEnabled(blink.isOn(negative));
}

}  // namespace pursuit
