#pragma once
// The anchored rectangle of an interface element inside its parent's
// rectangle: anchors (fractions of the parent), a pivot (fraction of itself),
// the pivot's position from the anchors, and the size beyond the anchors'
// span. The object's Transform adds the local scale (bumps and bounces) and the
// turn about z, both about the pivot. An object under a canvas without a
// RectTransform fills its parent's rectangle.
#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace pursuit {

class RectTransform : public Cloneable<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.f, 0.f};
  Vec2 sizeDelta{100.f, 100.f};

  // Edges relative to the anchors: bottom-left and top-right corners.
  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1.f} - pivot); }
  void SetOffsets(Vec2 bottomLeft, Vec2 topRight);
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
  // Fills the parent, inset by `margin` on every side.
  void Stretch(float margin = 0.f);
  // A fixed-size box whose anchors and pivot are both `anchor` (e.g. (0, 1) top left).
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  // Where the pivot sits in the parent's rectangle, and this rectangle around it.
  void Resolve(const UiRect& parent, Vec2& pivotInParent, UiRect& local) const;

  // From the last layout of a shown canvas: the bounding box in window pixels
  // (y down) and the size in canvas units.
  const UiRect& screenRect() const { return screenRect_; }
  Vec2 size() const { return size_; }

 private:
  friend class UiSystem;
  UiRect screenRect_;
  Vec2 size_{0.f};
};

}  // namespace pursuit
