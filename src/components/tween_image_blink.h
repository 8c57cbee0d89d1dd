#pragma once
// Blinks an interface image on real time (the menus run with the game stopped):
// "tap to start" hints and new-item badges.
#include "components/blink_hysteresis.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace pursuit {

class TweenImageBlink : public Cloneable<TweenImageBlink> {
 public:
  Ref<Image> rendi;  // empty: the one on this object
  bool negative = false;
  BlinkHysteresis blink;

  TweenImageBlink() = default;
  TweenImageBlink(const TweenImageBlink& o)
      : Cloneable(o), rendi(o.rendi), negative(o.negative), blink(o.blink) {
    blink.myTween = {};
  }

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(rendi); }
};

}  // namespace pursuit
