#pragma once
// A pressable element. A pointer pressed and released on it, or Submit while it
// is selected, calls every onClick listener. Its target graphic shows the state:
// normal, highlighted (hovered or selected), pressed, or disabled when not
// interactable. Navigation neighbours may be set; otherwise the nearest button
// in the pressed direction is chosen.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/ui/graphic.h"

namespace pursuit {

struct ButtonColors {
  Color normal = kWhite;
  Color highlighted{0.96f, 0.96f, 0.96f, 1.f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Cloneable<Button> {
 public:
  bool interactable = true;
  ButtonColors colors;
  Ref<Graphic> targetGraphic;  // empty: the first graphic on this object
  Ref<Button> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
  std::vector<std::function<void()>> onClick;

  void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  // Calls the listeners when the button is interactable, enabled and active.
  // Returns whether it did.
  bool Click();
  Graphic* target() const;

  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
