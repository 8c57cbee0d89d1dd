#pragma once
// A button's little bump: it swells by `scaling` and back, twice, in real time
// so it plays in the menus (time scale 0). When done its scale is put back.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace pursuit {

class MenuBump : public Cloneable<MenuBump> {
 public:
  float scaling = 1.15f;
  float duration = 0.15f;
  Ease myEase = Ease::InOutQuad;
  int myLoops = 2;
  bool animateOnEnable = false;

  void OnEnable() override;
  void Animate();
  void Settings(float d) { duration = d; }
  bool isBumping() const { return myTween.IsPlaying(); }
  Vec3 restScale() const { return origScale_; }

 private:
  void Remember();
  TweenHandle myTween;
  bool remembered_ = false;
  Vec3 origScale_{1.f}, bumpScale_{1.f};
};

}  // namespace pursuit
