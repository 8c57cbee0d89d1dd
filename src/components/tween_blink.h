#pragma once
// Blinks one renderer or a list of them: each is drawn exactly while the blink
// is on (warning lamps, hazard markers).
#include <vector>

#include "components/blink_hysteresis.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace pursuit {

class TweenBlink : public Cloneable<TweenBlink> {
 public:
  Ref<Renderer> rendi;
  std::vector<Ref<Renderer>> rendit;  // used instead of rendi when not empty
  bool negative = false;
  BlinkHysteresis blink;

  TweenBlink() = default;
  // A copy starts its own blink (the tween belongs to the original).
  TweenBlink(const TweenBlink& o)
      : Cloneable(o), rendi(o.rendi), rendit(o.rendit), negative(o.negative), blink(o.blink) {
    blink.myTween = {};
  }

  void Start() override { blink.Begin(*this, false); }
  void Update() override;
  void RemapRefs(RefRemap& remap) override {
    remap(rendi);
    for (auto& r : rendit) remap(r);
  }
};

}  // namespace pursuit
