#pragma once
// The medal icon of the game-over screen: when it appears it shows the car
// medal the run's time earned and bounces, in real time.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/image.h"

namespace pursuit {

class GameMedal : public Cloneable<GameMedal> {
 public:
  std::vector<UiSprite> sprites;  // one per medal level, 0 (none) .. 5 (diamond)
  float duration = 0.19f;
  int loopCount = 8;
  Ease myEase = Ease::InSine;
  LoopType myLoop = LoopType::Yoyo;
  float skaalaus = 1.22f;
  Ref<Image> image;  // empty: the one on this object

  void OnEnable() override;
  int shownMedal() const { return shown_; }
  bool isBouncing() const { return myTween.IsPlaying(); }

  void RemapRefs(RefRemap& remap) override { remap(image); }

 private:
  TweenHandle myTween;
  int shown_ = 0;
};

}  // namespace pursuit
