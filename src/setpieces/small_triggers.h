#pragma once
// Small triggers of the stages: things that vanish in a flash when hit, posts
// that shudder, mines that bomb the car that comes near, and the secret of
// finders keepers.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace pursuit {

class RemoveAnim;

// Cars and hurting objects that enter it vanish in a flash (once per activation).
class TriggerDisappear : public Cloneable<TriggerDisappear> {
 public:
  bool isDone = false;
  void OnEnable() override { isDone = false; }
  void OnTriggerEnter(Collider& other) override;
};

// Cars and hurting objects make it shudder for a moment.
class TriggerShake : public Cloneable<TriggerShake> {
 public:
  float duration = 0.27f;
  float amplitude = 0.7f;
  bool isDone = false;
  float endAt = 0.f;
  Vec3 restPos{0.f};

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

// A mine: the player's car coming near makes it spin up, and `delay` later it
// blows up.
class ProximityTrigger : public Cloneable<ProximityTrigger> {
 public:
  static constexpr float kSpinUp = 5.f;
  Ref<RemoveAnim> mine;  // empty: the one on this object or above
  Ref<ParticleSystem> particles;
  float delay = 2.f;
  bool isDone = false;
  bool armed = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override {
    remap(mine);
    remap(particles);
  }

 private:
  float normalSpeed_ = 1.f;
};

// The finders-keepers secret.
class AchievementFindersKeepers : public Cloneable<AchievementFindersKeepers> {
 public:
  std::string achievementId = "achievement_finders_keepers";
  bool isDone = false;
  void OnEnable() override { isDone = false; }
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace pursuit
