#pragma once
// A ground mesh of a stage tile. It takes its colour from the ground manager when
// it comes into use and is repainted by it when a new round begins: one frame of
// the flash material, then the new one.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace pursuit {

class GroundPart : public Cloneable<GroundPart> {
 public:
  Ref<Renderer> renderer;  // taken from the object at creation when empty
  MaterialPtr tgt;
  MaterialPtr temp;  // the flash shown for one frame before `tgt`

  void ChangeMat(MaterialPtr m);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override { remap(renderer); }

 private:
  RoutineId flash_;
};

}  // namespace pursuit
