/*
 * Displaces the node from the local position stored in Awake while duration is above zero; the
 * ShakeMe calls only set strength and time for Update.
 */
#include "vehicles/shake.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/game_manager.h"

namespace pursuit {

void Shake::Awake() {
  originalPos = transform().localPosition();
  initDuration = duration;
  initAmplitude = amplitude;
  duration = autoShake ? initDuration : 0.f;
}

void Shake::ShakeMe() {
  amplitude = initAmplitude;
  duration = initDuration;
}

void Shake::ShakeMe(int power) {
  // Integer division drops the remainder: power 25 on a base of 0.2 gives 2.2.
  amplitude = std::min(initAmplitude + static_cast<float>(power / 10), maxAmplitude);
  duration = initDuration;
}

void Shake::ShakeMe(float presetPower, float presetDuration) {
  amplitude = std::min(presetPower, maxAmplitude);
  duration = presetDuration;
}

void Shake::Update() {
  const GameManager* gm = GameManager::Instance();
  if (duration <= 0.f || !gm || gm->run().gameOver) {
    if (duration != 0.f || transform().localPosition() != originalPos) {
      duration = 0.f;
      transform().SetLocalPosition(originalPos);
    }
    return;
  }
  transform().SetLocalPosition(originalPos + world().random().InsideUnitSphere() * amplitude);
  // With a decreaseFactor of 2, a duration of 0.4 lasts 0.2 real seconds.
  duration -= world().time().unscaledDeltaTime() * decreaseFactor;
}

}  // namespace pursuit
