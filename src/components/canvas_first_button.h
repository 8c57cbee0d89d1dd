#pragma once
// Gives a pad or keyboard player a starting point: each time its panel opens,
// `firstSelected` gets the focus.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace pursuit {

class CanvasFirstButton : public Cloneable<CanvasFirstButton> {
 public:
  Ref<Button> firstSelected;

  void OnEnable() override;
  void RemapRefs(RefRemap& remap) override { remap(firstSelected); }
};

}  // namespace pursuit
