#pragma once
// The button that opens the trophy room wiggles while a trophy found for the
// first time waits to be seen there.
#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"

namespace pursuit {

class TrophyRoomButton : public Cloneable<TrophyRoomButton> {
 public:
  float angle = 20.f, duration = 0.26f;
  int loops = 18;

  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenHandle wiggle_;
};

}  // namespace pursuit
