#pragma once
// Interface pieces that follow the screen's orientation.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

// Its image is drawn only in portrait.
class PortraitOnly : public Cloneable<PortraitOnly> {
 public:
  void LateUpdate() override;
};

// A rectangle size and font size for landscape, and the portrait ones derived
// from them, applied each frame for the current orientation.
class PortraitScale : public Cloneable<PortraitScale> {
 public:
  Vec2 landscapeSize{128.f, 48.f};
  float landscapeFontSize = 40.f;
  Vec2 portraitSize{72.f, 27.f};
  float portraitFontSize = 22.f;

  // Portrait values from the landscape ones: divided by 1.778 and truncated.
  void DerivePortrait();
  void Start() override { DerivePortrait(); }
  void LateUpdate() override;
};

}  // namespace pursuit
