#pragma once
// Turns its object to target local angles (the shortest way) and loops: swinging
// signs, rocking boats, spinning fans. Runs in the physics step when asked, or in
// real time so it turns in the menus too.
#include "components/anim_settings.h"
#include "engine/core/component.h"

namespace pursuit {

class AnimRotator : public Cloneable<AnimRotator> {
 public:
  float x = 0.f, y = 0.f, z = 0.f;  // target local angles, degrees
  AnimSettings settings = MakeAnimSettings(5.f, true);
  bool fixedUpdate = false;
  TweenHandle myTween;

  void Awake() override;
  void Start() override;
  // Shifts every non-zero target angle by `seed` degrees.
  void Randomize(float seed);
};

}  // namespace pursuit
