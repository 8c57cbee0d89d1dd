#pragma once
// Lightning around the player (Salama): every 2 to 12 s a jagged bolt strikes
// 12 to 24 units from the car, or on the registered lightning target when there
// is one, and crackles for a second. What hurts at the strike point is the
// `destroyer` object, moved there for the strike and far below the stage after.
// Also the crackling ball lightning (Pallosalama), the lightning target
// (ThunderTarget) and the secret of being struck (AchievementThunderstruck).
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/line_renderer.h"

namespace pursuit {

class Salama : public Cloneable<Salama> {
 public:
  static constexpr Vec3 kParked{0.f, -999.f, 0.f};

  int count = 14;
  float edgeLength = 10.f;
  int maxAmplitude = 3;
  float freq = 0.04f;
  float duration = 0.95f;
  float maxPause = 12.f;
  float timerGoal = 10.f;
  float minDistanceFromPlayer = 12.f;
  float maxDistanceFromPlayer = 24.f;
  float minLineWidth = 1.f;
  float waveAmplitude = 1.f;
  float waveSpeed = 14.f;
  ObjectRef destroyer;
  Ref<AudioSource> myAudio;
  Ref<LineRenderer> lineRenderer;                      // empty: the one on this object
  std::vector<Vec3> markers;                           // the bolt's shape: vertex i above the foot
  std::vector<Vec3> randomPos = std::vector<Vec3>(4);  // jitter offsets
  Vec3 targetSpot{0.f};
  float nextStrike = 0.f;
  float endAt = 0.f;
  float nextJitter = 0.f;
  bool isLightningVisible = false;
  int strikes = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float Now() const;
  void Schedule();
  void Strike();
  void Redraw();
  void Hide();
  size_t jitterIndex_ = 0;
  std::vector<Vec3> points_;
};

class Pallosalama : public Cloneable<Pallosalama> {
 public:
  int count = 12;
  float myRadius = 4.f;
  float freq = 0.05f;
  float minLineWidth = 1.f;
  float waveAmplitude = 1.f;
  float waveSpeed = 24.f;
  Ref<LineRenderer> lineRenderer;  // empty: the one on this object

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(lineRenderer); }

 private:
  std::vector<Vec3> spots_;
  std::vector<Vec3> points_;
  float next_ = 0.f;
};

// Lightning strikes here while it is active.
class ThunderTarget : public Cloneable<ThunderTarget> {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

// The secret of driving into the lightning's target.
class AchievementThunderstruck : public Cloneable<AchievementThunderstruck> {
 public:
  std::string achievementId = "achievement_thunderstruck";
  bool isDone = false;
  void OnEnable() override { isDone = false; }
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace pursuit
