/*
 * Blinks a gate's material between its own and the god-mode one after the player's car enters,
 * then sets off one bomb at the gate. Awake must save the original material before Show first
 * runs, since Show(false) puts it back.
 */
#include "setpieces/checkpoint_lights.h"

#include "engine/core/world.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"

namespace pursuit {

void CheckpointLights::Awake() {
  if (!lights) lights = GetComponent<Renderer>();
  if (const Renderer* r = lights.get()) ownMat_ = r->sharedMaterial;
}

void CheckpointLights::OnEnable() {
  isDone = false;
  flashing = false;
  Show(false);
}

void CheckpointLights::Show(bool god) {
  Renderer* r = lights.get();
  if (!r) return;
  // Records the wanted state even when no god material exists, so the blinking still alternates.
  lit = god;
  const GameManager* gm = GameManager::Instance();
  const MaterialPtr m = god && gm && gm->getGodMat() ? gm->getGodMat() : ownMat_;
  if (r->sharedMaterial != m) r->SetMaterial(m);
}

void CheckpointLights::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  flashing = true;
  const float now = static_cast<float>(world().time().time());
  flashEnds = now + kFlashTime;
  nextBlink = now + blinkRate;
  Show(true);
}

void CheckpointLights::Update() {
  if (!flashing) return;
  const float now = static_cast<float>(world().time().time());
  if (now >= flashEnds) {
    flashing = false;
    if (GameManager* gm = GameManager::Instance()) gm->StrongBomb(transform().position());
    Show(false);
    return;
  }
  if (now >= nextBlink) {
    // Counted from this frame, so slow frames stretch the rhythm; 0.6 s has room for at most seven
    // switches.
    nextBlink = now + blinkRate;
    Show(!lit);
  }
}

}  // namespace pursuit
