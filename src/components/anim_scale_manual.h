#pragma once
// The scale pulse of AnimScale made ready but left paused: whoever owns the
// object plays it (a button that swells when pressed, a sign that pops).
#include "components/anim_settings.h"
#include "engine/core/component.h"

namespace pursuit {

class AnimScaleManual : public Cloneable<AnimScaleManual> {
 public:
  float skaalaus = 1.2f;
  AnimSettings settings = MakeAnimSettings(2.f, false, true);
  bool rewindWhenDone = false;
  bool destroyWhenDone = false;
  TweenHandle myTween;

  void Start() override;
  void Rewind();
  void Kill() { myTween.Kill(); }
  void Play();
  void PlayBackwards();
  void Pause() { myTween.Pause(); }

 private:
  void Build();
  void Done();
  bool built_ = false;
};

}  // namespace pursuit
