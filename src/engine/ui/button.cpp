#include "engine/ui/button.h"

namespace pursuit {

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // A listener may add listeners or switch panels; call a copy of each.
  for (size_t i = 0; i < onClick.size(); ++i) {
    std::function<void()> listener = onClick[i];
    if (listener) listener();
  }
  return true;
}

Graphic* Button::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Button::RemapRefs(RefRemap& remap) {
  remap(targetGraphic);
  remap(selectOnUp);
  remap(selectOnDown);
  remap(selectOnLeft);
  remap(selectOnRight);
}

}  // namespace pursuit
