/*
 * Launches a house into the sky when the player's car crosses a plate. The launcher does the
 * counting, effects and re-arming; the house owns a tween that lifts it and, when finished, hides
 * it. The house's Awake must run before Play or Rewind, since it makes the tween. Enabling or
 * disabling the launcher puts the parts back to their start.
 */
#include "setpieces/rocket_house.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "progress/pref_keys.h"
#include "setpieces/setpiece_calls.h"
#include "world/stage_populate.h"

namespace pursuit {

void RocketHouse::Awake() {
  myTween = Tweens::LocalMoveY(transform(), targetCoordinate, duration)
                .SetEase(myEase)
                .SetLoops(loopCount, myLoop)
                .SetAutoKill(autoKill)
                .OnComplete([this] {
                  // Back down before hiding, so the house is already in place when the launcher's
                  // Reset shows it.
                  if (rewindWhenDone) myTween.Rewind();
                  gameObject().SetActive(false);
                });
  myTween.Rewind();
}

void RocketHouse::Rewind() { myTween.Rewind(); }

void RocketHouse::Play() {
  gameObject().SetActive(true);
  myTween.Rewind();
  myTween.PlayForward();
}

void RocketHouseLauncher::RemapRefs(RefRemap& remap) {
  remap(stagePopulate);
  remap(house);
  remap(triggerAnim);
  for (auto& p : particles) remap(p);
  remap(myAudio);
}

void RocketHouseLauncher::Awake() {
  if (!stagePopulate) stagePopulate = setpieces::TileOf(gameObject());
  setpieces::KeepStoredCount(pref::kRocketHouseCount);
}

void RocketHouseLauncher::Reset() {
  isDone = false;
  CancelInvoke();
  for (auto& p : particles) {
    if (ParticleSystem* ps = p.get()) ps->Stop(true);
  }
  // The house stands ready on its foundations again.
  if (RocketHouse* h = house.get()) {
    h->Rewind();
    h->gameObject().SetActive(true);
  }
  if (AnimMover* plate = triggerAnim.get()) plate->Rewind();
}

void RocketHouseLauncher::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  RocketHouse* h = house.get();
  // The plate re-arms after 0.8 s but the flight takes 2.6 s, so isDone alone would let a flying
  // house count twice. After the flight the house is inactive and waits for Reset.
  if (!h || !h->gameObject().activeSelf() || h->isFlying()) return;  // already up in the sky
  isDone = true;
  setpieces::SolveTile(stagePopulate.get());
  setpieces::AddToStoredCount(pref::kRocketHouseCount, 1);
  setpieces::Pooled("flashLarge", transform().position());
  for (auto& p : particles) {
    if (ParticleSystem* ps = p.get()) ps->Play();
  }
  h->Play();
  if (AnimMover* plate = triggerAnim.get()) plate->Play();
  if (AudioSource* a = myAudio.get()) a->Play();
  Invoke("ReArm", kReArm, [this] { isDone = false; });
}

}  // namespace pursuit
