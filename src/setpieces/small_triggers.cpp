/*
 * Trigger responses built on a one-shot isDone flag: a flash and vanish, a short shudder, a
 * delayed mine blast and an achievement report. The first two react to cars and hurting objects,
 * the other two to the player's car alone. OnEnable clears the flag in each.
 */
#include "setpieces/small_triggers.h"

#include "engine/core/world.h"
#include "setpieces/setpiece_calls.h"
#include "world/collision_layers.h"
#include "world/remove_anim.h"

namespace pursuit {

namespace {
bool CarOrHurting(const GameObject& who) {
  const int l = who.layer();
  return l == kPlayerLayer || l == kPursuerLayer || l == kHurtLayer;
}
}  // namespace

void TriggerDisappear::OnTriggerEnter(Collider& other) {
  if (isDone || !CarOrHurting(setpieces::Who(other))) return;
  isDone = true;
  setpieces::Pooled("flash", transform().position());
  gameObject().SetActive(false);
}

void TriggerShake::OnEnable() {
  isDone = false;
  // Update offsets from this fixed spot rather than the last position, so the shaking does not add
  // up into drift.
  restPos = transform().localPosition();
}

void TriggerShake::OnTriggerEnter(Collider& other) {
  if (isDone || !CarOrHurting(setpieces::Who(other))) return;
  isDone = true;
  setpieces::Pooled("flash", transform().position());
  endAt = static_cast<float>(world().time().time()) + duration;
}

void TriggerShake::Update() {
  if (!isDone) return;
  if (static_cast<float>(world().time().time()) >= endAt) {
    transform().SetLocalPosition(restPos);
    // isDone doubles as the shaking flag; clearing it lets the next hit start over.
    isDone = false;
    return;
  }
  transform().SetLocalPosition(restPos + world().random().InsideUnitSphere() * amplitude);
}

void ProximityTrigger::Awake() {
  if (!mine) mine = gameObject().GetComponentInParent<RemoveAnim>();
  if (ParticleSystem* p = particles.get()) normalSpeed_ = p->simulationSpeed;
}

void ProximityTrigger::OnEnable() {
  isDone = false;
  armed = false;
  CancelInvoke();
  if (ParticleSystem* p = particles.get()) p->simulationSpeed = normalSpeed_;
}

void ProximityTrigger::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  armed = true;
  // isDone stays set after the blast, so the mine goes off once per activation.
  Invoke("Bomb", delay, [this] {
    armed = false;
    if (RemoveAnim* m = mine.get()) m->GotBombed();
  });
}

void ProximityTrigger::Update() {
  ParticleSystem* p = particles.get();
  if (!armed || !p) return;
  const float goal = normalSpeed_ * kSpinUp;
  // From speed 1 the goal is 5; a 0.02 s frame closes 20 percent of the gap, giving 1.8.
  p->simulationSpeed += (goal - p->simulationSpeed) * Clamp01(10.f * world().time().deltaTime());
}

void AchievementFindersKeepers::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  setpieces::SecretAchievement(achievementId);
}

}  // namespace pursuit
