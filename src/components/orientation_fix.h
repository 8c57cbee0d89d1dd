#pragma once
// Interface elements that keep their place and size for the screen's current
// orientation: the logo (bigger in landscape), an image's position and size
// chosen per orientation, and the extra spacing of tall phone screens.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace pursuit {

class LogoScale : public Cloneable<LogoScale> {
 public:
  static constexpr float kLandscapeFactor = 1.778f;
  Ref<RectTransform> me;  // empty: the one on this object
  Vec2 origScale{300.f}, altScale{500.f};

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(me); }
};

class ImagePosFixPortrait : public Cloneable<ImagePosFixPortrait> {
 public:
  Vec2 posPortrait{0.f, -146.f}, posLandscape{180.f, -10.f};
  void Update() override;
};

class ImageScaleFix : public Cloneable<ImageScaleFix> {
 public:
  Vec2 portrait{72.f}, landscape{128.f};
  void Update() override;
};

// For screens taller than 1.8 : 1 only; on others it removes itself.
class SpacingFix : public Cloneable<SpacingFix> {
 public:
  Ref<RectTransform> myRect;  // empty: the one on this object
  float horizontal = 0.f, vertical = 0.f;
  bool portraitOnly = true, landscapeOnly = false;
  Vec2 origPos{0.f};

  // The position for an orientation.
  Vec2 PositionFor(bool portrait) const;
  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(myRect); }

 private:
  void Apply(bool portrait);
  bool lastPortrait_ = false;
};

// Portrait as the general manager sees it; landscape without one.
bool PortraitNow();

}  // namespace pursuit
