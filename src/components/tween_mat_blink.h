#pragma once
// Blinks renderers between two materials: the original one while on and
// `changedMat` while off (a car flashing white as it is hit, a lit sign).
#include <vector>

#include "components/blink_hysteresis.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace pursuit {

class TweenMatBlink : public Cloneable<TweenMatBlink> {
 public:
  std::vector<Ref<Renderer>> rendit;
  MaterialPtr origMat, changedMat;
  bool useCarMat = false;  // the original is the selected car's material
  bool negative = false;
  BlinkHysteresis blink = BlinkOfDuration(0.1f);

  TweenMatBlink() = default;
  TweenMatBlink(const TweenMatBlink& o)
      : Cloneable(o),
        rendit(o.rendit),
        origMat(o.origMat),
        changedMat(o.changedMat),
        useCarMat(o.useCarMat),
        negative(o.negative),
        blink(o.blink) {
    blink.myTween = {};
  }

  void Start() override;
  void Update() override;
  // Takes the renderers among the children again (and the car material).
  void UpdateMats();
  void RemapRefs(RefRemap& remap) override {
    for (auto& r : rendit) remap(r);
  }

 private:
  void ReadOriginal();
};

}  // namespace pursuit
