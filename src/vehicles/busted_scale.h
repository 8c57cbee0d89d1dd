#pragma once
// Sizes the game-over banner for the screen: its designed scale in portrait
// (smaller on a narrow screen), a uniformly larger one in landscape.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class BustedScale : public Cloneable<BustedScale> {
 public:
  ObjectRef myTransform;  // the banner; its own object when unset
  Vec3 origScale{1.f};
  Vec3 altScale{1.f};
  float landscapeScale = 1.778f;
  float narrowScale = 0.75f;

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(myTransform); }

 private:
  GameObject& Banner() const;
};

}  // namespace pursuit
