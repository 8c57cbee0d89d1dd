#pragma once
// The UFO houses of the desert: a trigger plate beside a house that, driven
// over, blasts the house 120 units up into the sky (counted towards "LAUNCH 5 UFO
// HOUSES"); 0.8 s later the plate can fire again.
#include <vector>

#include "components/anim_mover.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_types.h"

namespace pursuit {

class StagePopulate;

class RocketHouse : public Cloneable<RocketHouse> {
 public:
  float targetCoordinate = 120.f;
  float duration = 2.6f;
  int loopCount = 1;
  Ease myEase = Ease::InQuad;
  LoopType myLoop = LoopType::Restart;
  bool autoKill = false;
  bool rewindWhenDone = true;
  TweenHandle myTween;

  void Awake() override;
  void Rewind();
  void Play();
  bool isFlying() const { return myTween.IsPlaying(); }
};

class RocketHouseLauncher : public Cloneable<RocketHouseLauncher> {
 public:
  static constexpr float kReArm = 0.8f;

  Ref<StagePopulate> stagePopulate;  // empty: the tile above it, if any
  Ref<RocketHouse> house;
  Ref<AnimMover> triggerAnim;
  std::vector<Ref<ParticleSystem>> particles;
  Ref<AudioSource> myAudio;
  bool isDone = false;

  void Awake() override;
  void OnEnable() override { Reset(); }
  void OnDisable() override { Reset(); }
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Reset();
};

}  // namespace pursuit
