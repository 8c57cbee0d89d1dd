#pragma once
// Jitters its node about its resting place for a short time: the camera shake
// of hits, explosions and powerups. It counts real time, so a shake runs its
// full length in slow motion, and it stops at once when the run ends.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

class Shake : public Cloneable<Shake> {
 public:
  float duration = 0.4f;
  float initDuration = 0.4f;
  float amplitude = 0.2f;
  float initAmplitude = 0.2f;
  float maxAmplitude = 10.f;
  float decreaseFactor = 2.f;
  Vec3 originalPos{0.f};
  bool autoShake = false;

  void ShakeMe();
  // Whole tens of `power` add to the amplitude.
  void ShakeMe(int power);
  void ShakeMe(float presetPower, float presetDuration);

  void Awake() override;
  void Update() override;
};

}  // namespace pursuit
