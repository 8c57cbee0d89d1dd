#pragma once
// Turns a front wheel toward the side its car steers to.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class CarCtrl;

class TiltTires : public Cloneable<TiltTires> {
 public:
  int smooth = 10;
  int tiltAngle = 30;
  int tilttaus = 0;
  Ref<CarCtrl> myCtrl;

  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(myCtrl); }
};

}  // namespace pursuit
