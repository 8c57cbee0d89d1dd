#pragma once
// Slides an interface element up from where it was placed: the banners of the
// HUD rise 140 units into view each time they are played. Runs in real time so
// a banner still moves while the game is stopped.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"

namespace pursuit {

class UIAnimMove : public Cloneable<UIAnimMove> {
 public:
  Ref<RectTransform> rectTransform;  // empty: the one on this object
  Vec2 targetPos{0.f};
  Vec2 origPos{0.f};
  Vec2 rise{0.f, 140.f};
  float duration = 0.8f;

  void Awake() override;
  // Back to the start and up again.
  void Animate();
  bool isMoving() const { return myTween.IsPlaying(); }

  void RemapRefs(RefRemap& remap) override { remap(rectTransform); }

 private:
  void Remember();
  TweenHandle myTween;
  bool remembered_ = false;
};

}  // namespace pursuit
