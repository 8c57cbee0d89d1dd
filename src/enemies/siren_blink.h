#pragma once
// The flashing lamps of a pursuer: two groups of lamp renderers (the red side
// and the blue side of a light bar, or headlamps) swap between a lit and a dark
// material every `rate` seconds, one group lit while the other is dark. The
// materials are shared by every pursuer, so all lamps still draw together; each
// pursuer starts at its own point of the cycle so they do not flash in step.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace pursuit {

class Renderer;

class SirenBlink : public Cloneable<SirenBlink> {
 public:
  std::vector<Ref<Renderer>> groupA, groupB;
  MaterialPtr litA, darkA, litB, darkB;
  float rate = 0.18f;

  // Which group is lit now (true: A).
  bool aLit() const { return aLit_; }

  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Show(bool aOn);
  float phase_ = 0.f;
  bool aLit_ = true;
};

}  // namespace pursuit
