// The pursuer registry: every active pursuer signs itself in here, so the game
// can find the nearest one, point them all at a new target (a decoy, the car
// marker while the car is exchanged), wreck or beam them all at once. Also the
// run's wreck count with the special-unit waves it calls, the explosions every
// bomb and wreck sets off, and the warning for a pursuer placed on the car's
// course.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "audio/sound_manager.h"
#include "effects/beam_up.h"
#include "enemies/cop_ai.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "vehicles/my_collision.h"
#include "vehicles/shake.h"
#include "world/collision_layers.h"
#include "world/one_use_effect.h"
#include "world/pool_manager.h"
#include "world/remove_anim.h"

namespace pursuit {

namespace {

// An explosion this close to the car (squared) is heard and, when large, felt.
constexpr float kExplosionNearSquared = 900.f;
constexpr float kWarningDelay = 0.4f;
constexpr float kWarningShown = 0.8f;
// Half-angle of the cone around the car's velocity: a pursuer 10 degrees off still counts as on
// course, one at 14 or more does not.
constexpr float kOnCourseDegrees = 14.f;
// Where the first pursuer waits, relative to the start point.
constexpr Vec3 kFirstEnemyOffset{-3.5086f, -0.2f, -16.3f};
constexpr int kFutureStage = 6;

bool ClearKillWithAirstrike(GameObject& enemy) {
  if (MyCollision* c = enemy.GetComponentInParent<MyCollision>()) {
    c->ClearKill(true);
    return true;
  }
  return false;
}

void KillByExplosionOn(GameObject& car) {
  if (MyCollision* c = car.GetComponentInParent<MyCollision>()) c->KillByExplosion();
}

void BeamMeUpOn(GameObject& enemy) {
  if (BeamUp* b = enemy.GetComponent<BeamUp>()) b->BeamMeUp();
}

// Live objects of a reference list, copied so the walk survives the list changing.
void LiveCopy(const std::vector<ObjectRef>& from, std::vector<GameObject*>& into) {
  into.clear();
  for (const ObjectRef& r : from) {
    if (GameObject* go = r.get()) into.push_back(go);
  }
}

bool Listed(const std::vector<ObjectRef>& list, const GameObject& go) {
  for (const ObjectRef& r : list) {
    if (r.objectId() == go.id()) return true;
  }
  return false;
}

void Unlist(std::vector<ObjectRef>& list, const GameObject& go) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->objectId() == go.id()) {
      // Erasing ends the walk, since the iterator is no longer valid. Stopping at the first match
      // is enough because AddEnemy and AttackEnemy do not list an object twice.
      list.erase(it);
      return;
    }
  }
}

}  // namespace

// --- the registry ----------------------------------------------------------------------

void GameManager::AddEnemy(GameObject& enemy) {
  if (!Listed(activeEnemies, enemy)) activeEnemies.emplace_back(&enemy);
}

void GameManager::RemoveEnemy(const GameObject& enemy) { Unlist(activeEnemies, enemy); }

void GameManager::AttackEnemy(GameObject& enemy) {
  if (!Listed(enemiesUnderAttack, enemy)) enemiesUnderAttack.emplace_back(&enemy);
}

void GameManager::ReleaseEnemy(const GameObject& enemy) { Unlist(enemiesUnderAttack, enemy); }

bool GameManager::isEnemyUnderAttack(const GameObject& enemy) const {
  return Listed(enemiesUnderAttack, enemy);
}

GameObject* GameManager::getEnemyTarget() const {
  const Vec3 car = getPlayerPos();
  GameObject* best = nullptr;
  // Squared distances suffice for finding the smallest: pursuers 3 and 5 units away compare as 9
  // and 25. Starting at infinity lets the first live one win, a tie keeps the earlier entry, and a
  // list without live objects gives nullptr.
  float bestSq = std::numeric_limits<float>::infinity();
  for (const ObjectRef& r : activeEnemies) {
    GameObject* go = r.get();
    if (!go) continue;
    const Vec3 d = go->transform.position() - car;
    const float sq = glm::dot(d, d);
    if (sq < bestSq) {
      bestSq = sq;
      best = go;
    }
  }
  return best;
}

void GameManager::UpdateEnemyTarget(GameObject* target) {
  for (const ObjectRef& r : activeEnemies) {
    if (GameObject* go = r.get()) {
      if (CopAI* ai = go->GetComponent<CopAI>()) ai->UpdateTarget(target);
    }
  }
}

void GameManager::setAltTarget(GameObject* target) {
  run_.altTarget = target;
  run_.useAltTarget = target != nullptr;
}

Vec3 GameManager::getHelicopterPos() const {
  if (const GameObject* heli = helicopterMesh.get()) return heli->transform.position();
  return getPlayerPos();
}

void GameManager::SetThunderTarget(bool available, GameObject* target) {
  thunderTargetAvailable = available;
  thunderTarget = target;
}

// Returns the zero vector both when the target is marked unavailable and when its object is gone;
// a target standing exactly at the origin looks the same to the caller.
Vec3 GameManager::getThunderTarget() const {
  const GameObject* t = thunderTarget.get();
  return thunderTargetAvailable && t ? t->transform.position() : kVecZero;
}

// --- wrecks and waves ----------------------------------------------------------------------

void GameManager::CarCrash() {
  // Only the count; the combo of the same wreck is CarCrash(position), which the
  // wreck reports right after this (game_manager_clock.cpp).
  if (!run_.gameOver) ++run_.carCrashes;
}

void GameManager::CreateFirstEnemy(const GameObject& enemyTemplate) {
  const GameObject* r = respawn.get();
  // The offset is added along the world axes and not turned by the start point's rotation. A start
  // at (10, 0, 50) gives (6.4914, -0.2, 33.7).
  const Vec3 p = (r ? r->transform.position() : kVecZero) + kFirstEnemyOffset;
  const Quat rotation = r ? r->transform.rotation() : kQuatIdentity;
  if (PoolManager* pools = PoolManager::Instance()) {
    if (const GameObject* beamIn = pools->beam.get()) PlayOneUseEffect(world(), *beamIn, p);
  }
  if (GameObject* first = world().Instantiate(enemyTemplate, p, rotation))
    first->name = "FirstEnemy";
}

void GameManager::CreateStageFirstEnemy() {
  const size_t index = Prefs::GetInt(pref::kStageIndex) == kFutureStage ? 1 : 0;
  if (index >= enemyCars.size()) return;
  if (const GameObject* t = enemyCars[index].get()) CreateFirstEnemy(*t);
}

// --- mass operations -------------------------------------------------------------------------

void GameManager::KillEnemies() {
  // Works on a copy because a wreck may take its pursuer off activeEnemies through RemoveEnemy,
  // which would break a walk over the list itself.
  LiveCopy(activeEnemies, massWalk_);
  for (GameObject* enemy : massWalk_) ClearKillWithAirstrike(*enemy);
  // Nothing resets this flag here; the frame number is what ends it. After a call in frame 500,
  // enemiesBeingRemoved is true in frame 500 and false in 501.
  run_.removeEnemies = true;
  run_.removeEnemiesFrame = world().time().frameCount();
}

void GameManager::BeamEnemies() {
  LiveCopy(activeEnemies, massWalk_);
  for (GameObject* enemy : massWalk_) BeamMeUpOn(*enemy);
}

bool GameManager::enemiesBeingRemoved() const {
  // The airstrike flag holds for the frame of the call only.
  return run_.removeEnemies && world().time().frameCount() == run_.removeEnemiesFrame;
}

// --- explosions ---------------------------------------------------------------------------------

void GameManager::Explode(int size, Vec3 position) {
  if (run_.inWarpZone) return;
  if (PoolManager* pools = PoolManager::Instance()) {
    pools->RespawnPooled(size > 0 ? "explosionLarge" : "explosionMedium", position);
  }
  const Vec3 d = getPlayerPos() - position;
  // The constant is a square, so the limit is 30 units: at 29 the sum is 841 and the blast is
  // heard, at 30 it is 900 and the method stops. The pooled effect has been requested by then at
  // any distance.
  if (glm::dot(d, d) >= kExplosionNearSquared) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->sfxExplosion();
  if (size > 0) {
    if (Shake* shake = cameraShake.get()) shake->ShakeMe(0.8f, 0.5f);
  }
}

void GameManager::WeakBomb(Vec3 position) {
  Explode(1, position);
  // KillSurroundings and ExplosionForce each run their own overlap query, so the radius and mask
  // have to be given alike to both for the wrecking and the push to match.
  KillSurroundings(position, 20.f, weakExplosionMask);
  ExplosionForce(position, 20.f, 25.f, weakExplosionMask);
}

void GameManager::StrongBomb(Vec3 position) {
  Explode(1, position);
  KillSurroundings(position, 24.f, strongExplosionMask);
  ExplosionForce(position, 24.f, 25.f, strongExplosionMask);
}

GameManager::BlastLists GameManager::BorrowBlastLists() {
  // Takes the member's lists away, buffers included, and leaves empty ones. A wreck may set off
  // another blast while KillSurroundings is still walking its lists; the inner call then works on
  // lists of its own instead of clearing the ones in use. Callers move the lists back at the end
  // so the memory is used again.
  BlastLists lists = std::exchange(blastLists_, {});
  lists.hits.clear();
  lists.cars.clear();
  lists.props.clear();
  lists.pushed.clear();
  return lists;
}

void GameManager::KillSurroundings(Vec3 position, float radius, uint32_t mask) {
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return;
  BlastLists lists = BorrowBlastLists();
  physics->OverlapSphere(position - kVecUp, radius, lists.hits, mask);
  // Wrecking deactivates objects; collect them first, then act on those still there.
  for (Collider* c : lists.hits) {
    GameObject& go = c->gameObject();
    // The player's layer is listed with the pursuers', so a bomb whose mask includes it can reach
    // the player's car too.
    if (go.layer() == kPlayerLayer || go.layer() == kPursuerLayer) {
      lists.cars.emplace_back(&go);
    } else if (go.layer() == kPropLayer) {
      lists.props.emplace_back(&go);
    }
  }
  for (const ObjectRef& r : lists.cars) {
    // Checked again for each entry: an earlier wreck may have removed or deactivated this object,
    // and an object with several colliders can be in the list more than once.
    if (GameObject* go = r.get(); go && go->activeInHierarchy()) KillByExplosionOn(*go);
  }
  for (const ObjectRef& r : lists.props) {
    if (GameObject* go = r.get(); go && go->activeInHierarchy()) {
      if (RemoveAnim* anim = go->GetComponent<RemoveAnim>()) anim->GotHit();
    }
  }
  blastLists_ = std::move(lists);
}

void GameManager::ExplosionForce(Vec3 position, float radius, float power, uint32_t mask) {
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return;
  BlastLists lists = BorrowBlastLists();
  physics->OverlapSphere(position, radius, lists.hits, mask);
  // A body of several colliders is pushed once.
  for (Collider* c : lists.hits) {
    Rigidbody* rb = c->attachedRigidbody();
    if (!rb || rb->isKinematic) continue;
    bool seen = false;
    for (Rigidbody* p : lists.pushed) seen = seen || p == rb;
    if (seen) continue;
    lists.pushed.push_back(rb);
    rb->AddExplosionForce(power, position - kVecUp, radius, 3.f, ForceMode::VelocityChange);
  }
  blastLists_ = std::move(lists);
}

void GameManager::WreckingBallHit(Vec3 position, int hitsPerBall) {
  const Camera* cam = mainCam.get();
  // Without a camera of real size the point cannot be projected; the text is then still shown, but
  // its position is left as it was.
  const bool placeable = cam && cam->pixelWidth() > 0 && cam->pixelHeight() > 0;
  const Vec3 screen = placeable ? cam->WorldToScreenPoint(position) : Vec3(0.f);
  const std::string text = std::to_string(hitsPerBall);
  ForBothCanvases([&](CanvasMenu& c) {
    c.SetWreckingBallHitting(true);
    if (placeable) c.SetComboPos(screen);
    c.ComboTextTimer(text, 0.6f);
  });
  // The fifth hit is the first to unlock: 4 fails the test, 5 passes, and higher counts ask again.
  if (hitsPerBall > 4) {
    if (GeneralManager* general = GeneralManager::Instance()) general->Unlock("TV VAN");
  }
}

// --- placement warnings -------------------------------------------------------------------------

void GameManager::CollisionWarning(GameObject& enemy) {
  // One slot holds the pursuer for every pending check: if a second warning comes within the 0.4
  // seconds, both checks look at the newer pursuer.
  run_.danger = &enemy;
  StartRoutine(WarningCheck());
}

// The warning check: waits, then tells whether the car still drives at the pursuer.
Routine GameManager::WarningCheck() {
  co_await WaitSeconds{kWarningDelay};
  const GameObject* danger = run_.danger.get();
  if (isGameOver() || !danger || !danger->activeInHierarchy()) co_return;
  const Vec3 d = danger->transform.position() - getPlayerPos();
  const Vec3 v = getPlayerVelocity();
  if (glm::dot(v, d) > 0.f) {
    // The length test keeps Angle away from vectors too short to have a direction; those count as
    // on course.
    if (glm::length(d) * glm::length(v) >= 1e-15f && Angle(v, d) >= kOnCourseDegrees) {
      run_.stillOnCourse = false;
      co_return;
    }
    run_.stillOnCourse = true;
  } else if (!run_.stillOnCourse) {
    // With the pursuer behind the car, or the car standing still, the last stored verdict decides:
    // false ends the check here, true still shows the warning.
    co_return;
  }
  ForBothCanvases([](CanvasMenu& c) { c.SetWarningText(true); });
  SetVignette(true, kWarningVignette);
  // With 0.4 seconds of waiting and 0.8 shown, the warning ends about 1.2 seconds after
  // CollisionWarning.
  Invoke("DisableWarning", kWarningShown, [this] { DisableWarning(); });
}

void GameManager::DisableWarning() {
  SetVignette(false, kPowerupVignette);
  ForBothCanvases([](CanvasMenu& c) { c.SetWarningText(false); });
}

}  // namespace pursuit
