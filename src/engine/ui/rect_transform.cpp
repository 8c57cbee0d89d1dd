/*
 * Turns edges, margins or a fixed box into anchors, pivot, position and size, and resolves those
 * against a parent rectangle.
 */
#include "engine/ui/rect_transform.h"

namespace pursuit {

void RectTransform::SetOffsets(Vec2 bottomLeft, Vec2 topRight) {
  sizeDelta = topRight - bottomLeft;
  // Uses the current pivot, so set the pivot first; changing it afterwards shifts the edges.
  anchoredPosition = bottomLeft + sizeDelta * pivot;
}

void RectTransform::Stretch(float margin) {
  SetAnchors({0.f, 0.f}, {1.f, 1.f});
  SetOffsets(Vec2{margin}, Vec2{-margin});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Resolve(const UiRect& parent, Vec2& pivotInParent, UiRect& local) const {
  const Vec2 parentSize = parent.size();
  const Vec2 lo = parent.min + anchorMin * parentSize;
  const Vec2 hi = parent.min + anchorMax * parentSize;
  // With a parent 800 wide, anchors at 0 and 1 and a sizeDelta of -20, the width is 780.
  const Vec2 size = (hi - lo) + sizeDelta;
  pivotInParent = lo + (hi - lo) * pivot + anchoredPosition;
  local.min = -size * pivot;
  local.max = size * (Vec2{1.f} - pivot);
}

}  // namespace pursuit
