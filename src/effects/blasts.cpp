/*
 * Turns the life cycle of an effect object into calls on the game manager: enabling, updating, a
 * timer or disabling sets off the blast. Except for the strong bomb, each blast first kills what
 * is in the radius and then pushes on the same radius and mask. Without a game manager no blast
 * happens.
 */
#include "effects/blasts.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"

namespace pursuit {

namespace {
// Shared by the kill zone, the bomb and the bullet.
constexpr float kBlastPush = 25.f;
}

// --- kill zone ------------------------------------------------------------------------

void ManualCollision::OnEnable() { next = world().time().time(); }

// OnEnable sets `next` to the current time, so the first blast comes with the first Update. The
// next one is counted from now, not from the missed beat: a 0.35 s frame gives one blast, not
// three.
void ManualCollision::Update() {
  const double now = world().time().time();
  if (now < next) return;
  next = now + rate;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const Vec3 p = transform().position();
  gm->KillSurroundings(p, radius, maski);
  gm->ExplosionForce(p, radius, kBlastPush, maski);
}

// --- bombs ------------------------------------------------------------------------------

void Bomb::OnEnable() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const Vec3 p = transform().position();
  gm->Explode(1, p);
  gm->KillSurroundings(p, bombRadius, explosionMask);
  gm->ExplosionForce(p, bombRadius, kBlastPush, explosionMask);
}

void BombOnDisable::OnDisable() {
  // A scene that is going away switches everything off; no blast then.
  if (GameManager* gm = GameManager::Instance(); gm && !gameObject().destroyPending()) {
    gm->StrongBomb(transform().position());
  }
}

// --- bullets ------------------------------------------------------------------------------

void BulletRB::OnEnable() {
  // Fired along the way it faces, then left to tumble.
  if (Rigidbody* rb = gameObject().GetComponent<Rigidbody>()) {
    // The push must come before the random rotation below, or the bullet would fly off in a random
    // direction. As a velocity change it ignores the body's mass.
    rb->AddForce(transform().forward() * force, ForceMode::VelocityChange);
  }
  Random& random = world().random();
  transform().SetRotation(QuatFromEuler(
      {random.Range(0.f, 360.f), random.Range(0.f, 360.f), random.Range(0.f, 360.f)}));
  Invoke("Explode", lifespan, [this] { Explode(); });
}

// A bullet switched off early must not explode later, perhaps in its next use.
void BulletRB::OnDisable() { CancelInvoke("Explode"); }

void BulletRB::Explode() {
  if (GameManager* gm = GameManager::Instance()) {
    const Vec3 p = transform().position();
    gm->Explode(1, p);
    gm->KillSurroundings(p, killRadius, killMask);
    gm->ExplosionForce(p, killRadius, kBlastPush, killMask);
  }
  gameObject().SetActive(false);
}

}  // namespace pursuit
