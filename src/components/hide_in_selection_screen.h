#pragma once
// Keeps a part of the stage out of the stage-selection view (a tall prop that
// would cover the showroom car): hidden until a run starts, then shown for good.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace pursuit {

class HideInSelectionScreen : public Cloneable<HideInSelectionScreen> {
 public:
  Ref<Renderer> myRend;

  void Awake() override;
  void Update() override;
  void Switchi(bool on);
  void RemapRefs(RefRemap& remap) override { remap(myRend); }
};

}  // namespace pursuit
