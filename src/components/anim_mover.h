#pragma once
// Slides its object along one local axis to a target coordinate: doors, spears,
// trigger plates, missiles and bobbing scenery. The tween is made when the object
// is first active; set pieces then drive it with Play, PlayBackwards, Rewind and
// Pause. An axis other than X, Y or Z makes no tween at all.
#include "components/anim_settings.h"
#include "engine/core/component.h"

namespace pursuit {

class AnimMover : public Cloneable<AnimMover> {
 public:
  enum Axis : int { X = 0, Y = 1, Z = 2 };

  int chosenAxis = Y;
  float targetCoordinate = 0.f;
  AnimSettings settings;
  bool rewindWhenDone = false;
  bool destroyWhenDone = false;
  // Made paused and rewound instead of playing: the set piece says when it runs.
  bool startPaused = false;
  TweenHandle myTween;

  void Awake() override;
  void Start() override;

  void Rewind();
  void Kill();
  void Play();
  void PlayBackwards();
  void Pause();
  bool isPlaying() const { return myTween.IsPlaying(); }

 private:
  void Build();
  void Done();
  bool built_ = false;
};

}  // namespace pursuit
