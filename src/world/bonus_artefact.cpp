/*
 * Runs the pickup on game time: activation fixes the warning and removal times, and each Update
 * checks those first, then blinks, then steps toward the car. Expiry, a halted chase and a pickup
 * all go through Remove, which deactivates the object; the next activation computes fresh times.
 */
#include "world/bonus_artefact.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/game_manager.h"
#include "vehicles/car_manager.h"

namespace pursuit {

float BonusArtefact::Now() const { return static_cast<float>(world().time().time()); }

void BonusArtefact::RemapRefs(RefRemap& remap) { remap(rendi); }

void BonusArtefact::Awake() {
  gameObject().tag = "Pickup";
  if (!rendi) rendi = gameObject().GetComponentInChildren<Renderer>();
}

void BonusArtefact::OnEnable() {
  warning = false;
  const float now = Now();
  // Activated at 10 s, the defaults give a warning at 14 s and removal at 16 s.
  warningAt = now + lifespan - blinkDuration;
  removeAt = now + lifespan;
  // Zero lets the first Blink after the warning toggle at once.
  nextBlink_ = 0.f;
  if (Renderer* r = rendi.get()) r->SetEnabled(true);
}

void BonusArtefact::OnDisable() { warning = false; }

void BonusArtefact::Remove() {
  warning = false;
  gameObject().SetActive(false);
}

void BonusArtefact::Blink(float now) {
  Renderer* r = rendi.get();
  if (!r) return;
  if (!warning) {
    r->SetEnabled(true);
    return;
  }
  if (now >= nextBlink_) {
    nextBlink_ = now + blinkRate;
    r->SetEnabled(!r->enabled());
  }
}

void BonusArtefact::Update() {
  const float now = Now();
  if (!warning && now >= warningAt) Warning();
  if (now >= removeAt) {
    Remove();
    return;
  }
  Blink(now);
  GameManager* gm = GameManager::Instance();
  // After game over the pickup stops homing, but the checks above still end it on time.
  if (!gm || gm->isGameOver()) return;
  if (gm->isHalted()) {
    Remove();
    return;
  }
  const GameObject* car = gm->getPlayerTransform(true);
  const CarManager* cm = CarManager::Instance();
  if (!car || !cm) return;
  // The car's own pace plus a little: it keeps up from behind and meets it head on.
  const float step = world().time().deltaTime() * std::max(cm->friction, 1.f) * cm->rotModifier *
                     cm->turbo * (cm->speed + 4.f);
  const Vec3 from = transform().position();
  const Vec3 to = car->transform.position();
  const float left = glm::distance(from, to);
  if (left <= 1e-4f) return;
  // The cap at 1 prevents overshooting: a step of 0.5 with 2 units left covers a quarter of the
  // way, a step of 3 lands exactly on the car.
  transform().SetPosition(from + (to - from) * std::min(step / left, 1.f));
}

void BonusArtefact::OnTriggerEnter(Collider& other) {
  const Rigidbody* rb = other.attachedRigidbody();
  const int layer = rb ? rb->gameObject().layer() : other.gameObject().layer();
  if (layer != kPlayerLayer) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->isGameOver()) return;
  gm->ItemPicked(transform().position());
  Remove();
}

}  // namespace pursuit
