/*
 * Lifts a helicopter and brings it down on a timer, and fires at random enemies in reach. In
 * TransformerCtrl, enabling rewinds and starts the flight, a delayed call reverses direction_, and
 * Update turns the progress t_ into a position. TransformerGun works separately: its Update hides
 * an expired laser, gathers enemies, picks one and calls Shoot once fireRate has passed.
 */
#include "effects/transformer.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/game_manager.h"
#include "vehicles/my_collision.h"
#include "world/pool_manager.h"

namespace pursuit {

// --- the flight --------------------------------------------------------------------------

void TransformerCtrl::OnEnable() {
  isDone = false;
  Rewind();
  Fly();
}

void TransformerCtrl::OnDisable() {
  // A landing left pending would cut the next flight short: switched off after 3 s and on again at
  // once, the helicopter would turn back after 1 s.
  CancelInvoke("Land");
  Rewind();
}

void TransformerCtrl::Fly() {
  if (direction_ > 0) return;  // already flying
  isDone = true;
  direction_ = 1;
  Invoke("Land", kReverseAfter, [this] {
    direction_ = -1;
    isDone = false;
  });
}

void TransformerCtrl::Rewind() {
  direction_ = 0;
  t_ = 0.f;
  if (GameObject* heli = helicopter.get()) heli->transform.SetLocalPosition(from);
}

void TransformerCtrl::Update() {
  if (direction_ == 0 || seconds <= 0.f) return;
  // The clamp holds t_ at 1 while direction_ is still +1, which is the hover; only the way down
  // resets the direction to 0.
  t_ = Clamp01(t_ + static_cast<float>(direction_) * world().time().deltaTime() / seconds);
  if ((direction_ < 0 && t_ <= 0.f)) direction_ = 0;
  // Eased at both ends: it lifts off and settles.
  const float k = t_ * t_ * (3.f - 2.f * t_);
  // At t_ = 0.25 k is about 0.16, so of a 6 unit lift the helicopter has made about 0.94.
  if (GameObject* heli = helicopter.get()) heli->transform.SetLocalPosition(from + (to - from) * k);
}

void TransformerCtrl::RemapRefs(RefRemap& remap) { remap(helicopter); }

// --- the gun ------------------------------------------------------------------------------

void TransformerGun::Awake() {
  hits_.reserve(64);
  enemies_.reserve(32);
  if (LineRenderer* l = line.get()) {
    l->useWorldSpace = true;
    l->SetPositionCount(2);
    l->startWidth = 0.45f;
    l->endWidth = 0.6f;
    l->SetEnabled(false);
  }
  AudioSource* audio = myAudio.get();
  // A clip already assigned is kept; the shared zap is only a fallback.
  if (audio && !audio->clip) {
    if (const SoundManager* sound = SoundManager::Instance()) audio->clip = sound->zap;
  }
}

void TransformerGun::Update() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || (!gm->isGameStarted() && !gm->isGameOver())) return;
  const double now = world().time().time();
  LineRenderer* l = line.get();
  if (l && l->enabled() && now > laserOffAt) l->SetEnabled(false);
  const Vec3 gun = transform().position();
  if (l) l->SetPosition(0, gun);
  // Game over is let through the first check so that a laser still showing can be switched off,
  // but no new shot follows.
  if (gm->isGameOver()) return;
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return;
  hits_.clear();
  enemies_.clear();
  physics->OverlapSphere(gun, shootDist, hits_, kAllLayers, QueryTriggers::Ignore);
  const GameObject* master = myMaster.get();
  for (Collider* c : hits_) {
    const Rigidbody* rb = c->attachedRigidbody();
    GameObject* who = rb ? &rb->gameObject() : &c->gameObject();
    if (who->tag != "Enemy" || who == master) continue;
    // A car with several colliders turns up several times; listing it once gives every car the
    // same chance.
    if (std::find(enemies_.begin(), enemies_.end(), who) == enemies_.end()) enemies_.push_back(who);
  }
  if (enemies_.empty()) return;
  GameObject* pick =
      enemies_[static_cast<size_t>(world().random().Range(0, static_cast<int>(enemies_.size())))];
  target = pick;
  // The sphere reaches the edge of a car; the shot needs its centre in reach.
  if (glm::distance(pick->transform.position(), gun) >= shootDist) {
    target = nullptr;
    return;
  }
  // Tested after the pick, so the choice is made afresh each frame. A pick out of reach leaves
  // lastShot alone, and the next frame may fire at once.
  if (now - lastShot < fireRate) return;
  lastShot = now;
  Shoot(*pick);
  target = nullptr;
}

void TransformerGun::Shoot(GameObject& at) {
  ++shots_;
  const double now = world().time().time();
  if (AudioSource* audio = myAudio.get()) {
    audio->pitch = world().random().Range(0.87f, 1.15f);
    audio->Play();
  }
  const Vec3 p = at.transform.position();
  if (LineRenderer* l = line.get()) {
    l->SetPosition(0, transform().position());
    l->SetPosition(1, p);
    l->SetEnabled(true);
    laserOffAt = now + laserRate;
  }
  if (PoolManager* pools = PoolManager::Instance()) pools->RespawnPooled("flash", p);
  // Laser, sound and flash come with every shot, but only about 22 in 100 count as hits. With
  // killCap at 6 the sixth hit sets magazineEmpty, and disabling the gun clears both.
  if (world().random().Value() < hitChance) {
    if (MyCollision* damage = at.GetComponent<MyCollision>()) damage->DroneShot();
    if (++bulletsHitTarget >= killCap) magazineEmpty = true;
  }
}

void TransformerGun::RemapRefs(RefRemap& remap) {
  remap(line);
  remap(myAudio);
  remap(target);
  remap(myMaster);
}

}  // namespace pursuit
