/*
 * Moves the ghost by setting its transform directly each frame, in one of three ways: rising away,
 * closing on a victim, or trailing the player's car. FindTarget claims a victim through the game
 * manager, and Update chases it. The trigger callbacks time the contact in `stayed` and do the
 * wrecking, and the last permitted wreck sets `ghostDone`, which switches Update to the rise.
 */
#include "enemies/ghost_attacker.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit {

void GhostAttacker::RemapRefs(RefRemap& remap) { remap(target); }

void GhostAttacker::SetTarget(GameObject* node) { target = node; }

void GhostAttacker::Play(const std::string& clip, float speedFactor) {
  if (playing != clip) playing = clip;
  animSpeed = speedFactor;
}

void GhostAttacker::NewRandomPos() {
  // The offset lies flat on the ground plane, within `offsetRight` units of the centre; redrawing
  // it on a timer keeps the trailing ghost wandering.
  const Vec2 d = world().random().InsideUnitCircle() * offsetRight;
  randomPos = {d.x, 0.f, d.y};
}

void GhostAttacker::Start() {
  startPos = transform().position();
  prevPos = startPos;
  found_.reserve(32);
  seen_.reserve(32);
  if (PoolManager* pools = PoolManager::Instance())
    pools->RespawnPooled("ghostExplosion", startPos);
  NewRandomPos();
  InvokeRepeating("NewRandomPos", 0.7f, 0.7f, [this] { NewRandomPos(); });
}

void GhostAttacker::FindTarget() {
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  GameManager* gm = GameManager::Instance();
  if (!physics || !gm) return;
  found_.clear();
  seen_.clear();
  physics->OverlapSphere(transform().position(), kSearchRadius, found_, myMask,
                         QueryTriggers::Ignore);
  for (Collider* c : found_) {
    const Rigidbody* rb = c->attachedRigidbody();
    GameObject* go = rb ? &rb->gameObject() : &c->gameObject();
    // A body with several colliders turns up once for each, so its owner is checked only the first
    // time.
    if (std::find(seen_.begin(), seen_.end(), go) != seen_.end()) continue;
    seen_.push_back(go);
    if (gm->isEnemyUnderAttack(*go)) continue;
    // The claim is registered before the chase starts, so other ghosts asking isEnemyUnderAttack
    // can pass this one over. The first unclaimed hit wins, not the nearest.
    gm->AttackEnemy(*go);
    target = go;
    return;
  }
}

void GhostAttacker::Update() {
  const float dt = world().time().deltaTime();
  const GameManager* gm = GameManager::Instance();
  const bool inRun = gm && gm->run().gameStarted && !gm->run().gameOver;
  Vec3 p = transform().position();
  if (ghostDone || !inRun) {
    target = nullptr;
    Play(idleAnim);
    const Vec3 away = startPos + Vec3(0.f, 99.f, 0.f) + randomPos;
    const Vec3 to = away - p;
    const float len = glm::length(to), step = speed * 10.f * dt;
    // Landing exactly on the goal when it is within one step prevents overshoot and also avoids
    // dividing by a zero length.
    p = len <= step ? away : p + to / len * step;
  } else {
    if (!target) FindTarget();
    GameObject* victim = target.get();
    // A victim that was switched off is dropped here, and the next frame searches again.
    if (victim && !victim->activeInHierarchy()) {
      target = nullptr;
      victim = nullptr;
    }
    targetPos = victim ? victim->transform.position() : startPos;
    targetPos.y += heightPosFix;
    if (victim) {
      const Vec3 to = targetPos - p;
      const float len = glm::length(to), step = attackSpeed * dt;
      p = len <= step ? targetPos : p + to / len * step;
    } else if (const GameObject* player = gm->getPlayerTransform(true)) {
      Play(idleAnim);
      const Transform& t = player->transform;
      targetDir = (t.position() - t.right() * offsetRight - t.forward() * offsetForward +
                   randomPos + Vec3(0.f, static_cast<float>(height), 0.f)) -
                  p;
      // `targetDir` is the whole gap, not a unit vector, so the ghost speeds up the further it
      // lags. With a frame of 0.02 s the blend is 0.92 * 0.02 = 0.0184, about 2% of the
      // difference; the clamp stops a long frame from overshooting.
      curVel += (targetDir - curVel) * std::clamp(slowness * dt, 0.f, 1.f);
      p += curVel * speed * dt;
    }
  }
  transform().SetPosition(p);
  const Vec3 moved = p - prevPos;
  // A ghost that barely moved keeps its rotation, since a near-zero step gives no usable
  // direction.
  if (glm::length(moved) > 1e-4f) {
    const Quat want = LookRotation(glm::normalize(moved));
    transform().SetRotation(
        glm::slerp(transform().rotation(), want, std::min(kTurnRate * dt, 1.f)));
  }
  prevPos = p;
}

void GhostAttacker::OnTriggerEnter(Collider& other) {
  if (myMask & LayerBit(other.gameObject().layer())) stayed = 0.f;
}

void GhostAttacker::OnTriggerStay(Collider& other) {
  GameObject& go = other.gameObject();
  if (!(myMask & LayerBit(go.layer())) || ghostDone) return;
  // Adds one physics step per call: at 0.02 s a step, the default threshold of 0.9 takes about 45
  // calls.
  stayed += world().time().fixedDeltaTime();
  Play(biteAnim, 3.f);
  if (stayed < stayTreshold || go.layer() != kPursuerLayer) return;
  MyCollision* damage = go.GetComponentInParent<MyCollision>();
  if (!damage) return;
  damage->KillByExplosion();
  if (PoolManager* pools = PoolManager::Instance()) {
    pools->RespawnPooled("ghostExplosion", transform().position());
  }
  stayed = 0.f;
  if (++killCount >= maxKillCount) ghostDone = true;
  Play(idleAnim);
}

}  // namespace pursuit
