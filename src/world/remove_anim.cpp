/*
 * Takes a prop from a hit to its removal through a few flags and a deadline that Update watches. A
 * hit, a detonation or the end of the lifespan sets hitDone or detonated together with deathTime;
 * Update blinks the renderer until that time has passed and then calls RemoveDone. GotBombed calls
 * RemoveDone directly, without the wait. OnEnable clears both flags and restores the collider and
 * body settings, so a deactivated prop can be used again.
 */
#include "world/remove_anim.h"

#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "world/game_blasts.h"
#include "world/pool_manager.h"

namespace pursuit {

float RemoveAnim::Now() const { return static_cast<float>(world().time().time()); }

void RemoveAnim::Awake() {
  // The default 0.135 becomes 0.081, so a burning prop shows for about 0.081 seconds and hides for
  // about 0.04.
  if (delayedExplosion) setBlinkRate *= 0.6f;
  blinkRate = setBlinkRate;
  minLifespan = Now() + delayUntilActive;
  if (!visibleMesh) visibleMesh = GetComponent<Renderer>();
  if (!myCollider) myCollider = GetComponent<BoxCollider>();
  if (!rb) rb = GetComponent<Rigidbody>();
  if (const Rigidbody* body = rb.get()) {
    // Freeze overwrites both settings, so the originals are kept for OnEnable to put back.
    origRbGravitySet = body->useGravity;
    origRbKinematicSet = body->isKinematic;
  }
}

void RemoveAnim::OnEnable() {
  detonated = false;
  hitDone = false;
  blinkingDisabled = true;
  if (Rigidbody* body = rb.get()) {
    body->useGravity = origRbGravitySet;
    body->isKinematic = origRbKinematicSet;
  }
  SetColliderEnabled(true);
  Blink(false);
  hiddenUntilFrame_ = world().time().frameCount();
  if (destroy) {
    // Cancelling first leaves at most one lifespan timer pending.
    CancelInvoke("LifespanEnded");
    Invoke("LifespanEnded", destroyDelay, [this] { LifespanEnded(); });
  }
}

void RemoveAnim::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.collider ? &collision.collider->gameObject()
                                               : collision.gameObject;
  if (!other || detonated) return;
  if (other->layer() == kHurtLayer || other->layer() == kPlayerCloneLayer) GotHit();
}

// The order of the tests matters: a prop with both explosive flags set blows up at once and never
// burns.
void RemoveAnim::GotHit() {
  if (isExplosive) {
    GotBombed();
    return;
  }
  if (delayedExplosion) {
    if (!detonated) Detonate();
    return;
  }
  if (hitDone || Now() < minLifespan) return;
  CancelInvoke("LifespanEnded");
  hitDone = true;
  if (!justBlink) SetColliderEnabled(false);
  deathTime = Now() + removingDelay;
  Freeze();
  StartBlinking();
  blasts::Explode(0, transform().position());
}

void RemoveAnim::GotBombed() {
  // A burning prop can pass this check, because Detonate sets detonated and not hitDone. A bomb
  // then ends the fire early, and RemoveDone still adds the weak blast.
  if (hitDone || Now() < minLifespan) return;
  CancelInvoke("LifespanEnded");
  hitDone = true;
  isExplosive = true;
  SetColliderEnabled(false);
  deathTime = Now();
  Freeze();
  blasts::Explode(1, transform().position());
  RemoveDone();
}

void RemoveAnim::Detonate() {
  if (detonated) return;
  detonated = true;
  if (PoolManager* pools = PoolManager::Instance()) {
    pools->RespawnPooled("fire", transform().position());
  }
  SetColliderEnabled(false);
  Freeze();
  StartBlinking();
  deathTime = Now() + detonationTime;
}

void RemoveAnim::LifespanEnded() {
  if (hitDone) return;
  hitDone = true;
  SetColliderEnabled(false);
  deathTime = Now() + removingDelay;
  Freeze();
  StartBlinking();
}

void RemoveAnim::Update() {
  const float now = Now();
  if (blinkingDisabled) {
    if (!renderOn && world().time().frameCount() > hiddenUntilFrame_) Blink(true);
  } else if (now > lastBlink + blinkRate) {
    Blink(!renderOn);
    lastBlink = now;
    blinkRate = renderOn ? setBlinkRate : setBlinkRate * 0.5f;
  }
  if ((hitDone || detonated) && now > deathTime) RemoveDone();
}

void RemoveAnim::RemoveDone() {
  Blink(true);
  blinkingDisabled = true;
  if (justBlink) {
    // Back to standing: visible, collider untouched, ready for the next hit.
    hitDone = false;
    return;
  }
  // Read before the flags are cleared, since only a prop that burned sets off the weak blast.
  const bool burning = detonated;
  detonated = false;
  hitDone = false;
  if (burning) blasts::WeakBomb(transform().position());
  if (destroy) {
    world().Destroy(&gameObject());
  } else {
    gameObject().SetActive(false);
  }
}

void RemoveAnim::Blink(bool on) {
  renderOn = on;
  if (Renderer* r = visibleMesh.get()) r->SetEnabled(on);
}

void RemoveAnim::Freeze() {
  if (Rigidbody* body = rb.get()) {
    body->useGravity = false;
    body->isKinematic = true;
  }
}

void RemoveAnim::StartBlinking() {
  blinkingDisabled = false;
  // Starting the phase clock now gives a visible prop one full phase before it first hides.
  lastBlink = Now();
  blinkRate = setBlinkRate;
}

void RemoveAnim::SetColliderEnabled(bool on) {
  if (BoxCollider* c = myCollider.get()) c->SetEnabled(on);
}

}  // namespace pursuit
