#pragma once
// The rock giant of the ruins. A sleeping rock lies on its tile; the player's car
// driving into it wakes the giant (RockKingTrigger), which turns to the car and
// leaps at it every two seconds, landing just in front of it with a cloud of dust
// and a camera shake. After its sixth leap it blows up, and destroying it opens
// the car "HARM".
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_types.h"

namespace pursuit {

class StagePopulate;

class RockKingTrigger : public Cloneable<RockKingTrigger> {
 public:
  Ref<StagePopulate> stagePopulate;  // empty: the tile above it, if any
  Ref<AudioSource> myAudio;
  ObjectRef statisti;          // the sleeping rock shown before
  ObjectRef rockKingTemplate;  // the giant
  ObjectRef master;            // the giant made last
  bool isDone = false;
  Vec3 pos{0.f};
  Quat rot{kQuatIdentity};

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;
};

class RockKing : public Cloneable<RockKing> {
 public:
  static constexpr float kShakePower = 1.45f, kShakeTime = 0.35f;
  static constexpr float kLandAhead = 4.f;  // lands this far in front of the car
  static constexpr const char* kUnlock = "HARM";

  float jumpHeight = 28.f;
  float duration = 0.35f;  // each half of a leap
  int loopCount = 2;
  Ease myEase = Ease::OutQuad;
  LoopType myLoop = LoopType::Yoyo;
  bool autoKill = false;
  bool rewindWhenDone = true;
  bool destroyWhenDone = false;
  float jumpRate = 2.f;
  float rotRate = 0.6f;
  float smoothTime = 0.44f;
  int maxJumpCount = 6;
  int currentJumpCount = 0;
  float lastJump = 0.f, lastRot = 0.f;
  bool jumping = false;
  bool isAwake = false;
  Ref<AudioSource> myAudio;
  ObjectRef dustTemplate;
  ObjectRef body;  // the part that rises (the giant's own object when empty)
  TweenHandle myTween;
  Vec3 velocity{0.f};

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float Now() const;
  void Jump();
  void Landed();
  void Dust();
};

}  // namespace pursuit
