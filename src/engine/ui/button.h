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
  // False keeps the button out of keyboard and pad focus (a pause button in the
  // corner of a run, which Submit must never press by accident).
  bool navigable = true;
  // The button a panel's focus starts on (PLAY, START, RESUME); without one,
  // the first navigable button.
  bool focusFirst = false;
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

enum class NavDirection { Up, Down, Left, Right };

// Lets a panel take a focus move for itself while it is shown: the car panel
// turns Left and Right into browsing. Answers whether it used the move.
class NavigationHandler : public Cloneable<NavigationHandler> {
 public:
  std::function<bool(NavDirection)> onNavigate;
};

}  // namespace pursuit
