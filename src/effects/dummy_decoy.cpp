/*
 * Moves a copy of the player's car through two phases split by removeAt: driving by velocity, then
 * homing on the car by direct transform writes. OnEnable sets the clock and names the decoy as the
 * pursuers' target, and Update picks the phase until killed_ is set. Kill ends either phase, and
 * it hands the target back to the car before the object is destroyed.
 */
#include "effects/dummy_decoy.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"
#include "vehicles/car_manager.h"
#include "vehicles/gamepad_manager.h"
#include "vehicles/player_clone.h"
#include "world/pool_manager.h"

namespace pursuit {

namespace {
constexpr float kSpeedShare = 0.6f;
constexpr float kTurnShare = 0.9f;
constexpr float kSpinFactor = 0.022f;
}  // namespace

void DummyDecoy::Awake() {
  if (!rb) rb = GetComponent<Rigidbody>();
  TakeCarBody();
}

// The car's body as the game manager keeps it copied, without its collider.
void DummyDecoy::TakeCarBody() {
  const GameManager* gm = GameManager::Instance();
  const GameObject* clone = gm ? gm->getPlayerClone() : nullptr;
  if (!clone) return;
  // Made at the decoy's own pose before SetParent, so the body starts out on the decoy and then
  // moves with it.
  GameObject* body = world().Instantiate(*clone, transform().position(), transform().rotation());
  if (!body) return;
  body->SetParent(&gameObject());
  body->SetLayerRecursively(gameObject().layer());
  for (CapsuleCollider* capsule : body->GetComponents<CapsuleCollider>()) world().Destroy(capsule);
  // The copy carries the clone powerup's behaviour; the decoy only looks like the car.
  if (PlayerClone* clone = body->GetComponent<PlayerClone>()) world().Destroy(clone);
  body->SetActive(true);
}

bool DummyDecoy::returning() const { return static_cast<float>(world().time().time()) >= removeAt; }

void DummyDecoy::OnEnable() {
  prosentti = 0.f;
  killed_ = false;
  // With the default lifespan of 8, a decoy enabled at game time 20 drives until 28 and then
  // returns.
  removeAt = static_cast<float>(world().time().time()) + lifespan;
  if (Rigidbody* body = rb.get()) body->isKinematic = false;
  if (GameManager* gm = GameManager::Instance()) {
    gm->setAltTarget(&gameObject());
    gm->UpdateEnemyTarget(&gameObject());
  }
}

void DummyDecoy::Update() {
  if (killed_) return;
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->isHalted()) return;
  const float dt = world().time().deltaTime();
  if (!returning()) {
    Drive(dt);
  } else {
    Return(dt);
  }
}

// The player's car's handling, mirrored: right on the controls turns it left.
void DummyDecoy::Drive(float dt) {
  const CarManager* cm = CarManager::Instance();
  Rigidbody* body = rb.get();
  if (!cm || !body) return;
  const GamepadManager* pad = GamepadManager::Instance();
  const bool right = pad && pad->IngameRight(), left = pad && pad->IngameLeft();
  const float step = dt * cm->turnSpeed;
  // Steer builds up by step and stops at -1 or 1; releasing both keys, or holding both, drops it
  // to 0 at once.
  if (right && !left) {
    steer = std::max(steer - step, -1.f);
  } else if (left && !right) {
    steer = std::min(steer + step, 1.f);
  } else {
    steer = 0.f;
  }
  turnAngle = steer * cm->turnSpeed * kTurnShare;
  wantedAngularVelocity = {0.f, turnAngle * cm->rotModifier * kSpinFactor * cm->rotConstant, 0.f};
  body->SetAngularVelocity(wantedAngularVelocity);
  Vec3 forward = transform().forward();
  forward.y = 0.f;
  const Vec3 wanted = forward * cm->friction * cm->rotModifier * cm->turbo;
  // Share of the velocity gap closed this frame; the cap at 1 keeps a long frame from overshooting
  // the wanted velocity.
  const float k = std::min(cm->friction * cm->friction * dt * cm->frictionModifier, 1.f);
  curVel += (wanted - curVel) * k;
  curVel.y = 0.f;
  const Vec3 v = curVel * cm->speed * kSpeedShare;
  // The vertical part stays the body's own, so falling is left to physics.
  body->SetVelocity({v.x, body->velocity().y, v.z});
}

// Back into the car (or its marker while the car is changed), faster and faster.
void DummyDecoy::Return(float dt) {
  // Kinematic, so the velocity left from Drive no longer competes with the positions set below.
  if (Rigidbody* body = rb.get()) body->isKinematic = true;
  const GameManager* gm = GameManager::Instance();
  const GameObject* car = gm ? gm->getPlayerTransform(true) : nullptr;
  if (!car) {
    Kill();
    return;
  }
  // The share of the remaining gap closed per frame grows by 0.24 a second: 0.12 after half a
  // second, 1 after about 4.2 s. At 1 the decoy lands on the car however fast it drives, so the
  // return has to end.
  prosentti = std::min(prosentti + kReturnRate * dt, 1.f);
  const Vec3 to = car->transform.position();
  const Vec3 p = transform().position() + (to - transform().position()) * prosentti;
  transform().SetPosition(p);
  transform().Rotate({0.f, kReturnSpin * dt, 0.f});
  const Vec3 d = to - p;
  if (glm::dot(d, d) < kArrivedSquared) Kill();
}

void DummyDecoy::Kill() {
  if (killed_) return;
  killed_ = true;
  if (PoolManager* pools = PoolManager::Instance())
    pools->RespawnPooled("ghostExplosion", transform().position());
  if (GameManager* gm = GameManager::Instance()) {
    // Cleared only while it still points here, since a later decoy may have replaced it.
    if (gm->run().altTarget.get() == &gameObject()) gm->setAltTarget(nullptr);
    gm->UpdateEnemyTarget(gm->getPlayerTransform(true));
  }
  world().Destroy(&gameObject());
}

void DummyDecoy::RemapRefs(RefRemap& remap) { remap(rb); }

}  // namespace pursuit
