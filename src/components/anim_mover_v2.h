#pragma once
// The plain variant of AnimMover: the same slide along one local axis, with only
// a development-log line at the end of each run of loops, and arrow-key controls
// for trying a prop's motion out in a development build.
#include "components/anim_settings.h"
#include "engine/core/component.h"

namespace pursuit {

class AnimMoverV2 : public Cloneable<AnimMoverV2> {
 public:
  int chosenAxis = 1;
  float targetCoordinate = 0.f;
  AnimSettings settings;  // doPaused is not used
  TweenHandle myTween;

  void Awake() override;
  void Start() override;
  void Pause() { myTween.Pause(); }
  void Play() { myTween.Play(); }
  void Rewind() { myTween.Rewind(); }
  void Kill() { myTween.Kill(); }
  // Up pauses, right plays, left rewinds.
  void Dev();
};

}  // namespace pursuit
