/*
 * Keeps a pool of pursuers topped up, with the active flag marking who is out. Start fills and
 * shuffles the pool, StartSpawning runs on a timer and brings back at most one free member per
 * tick, and Place positions it before switching it on. ResetPooledBody is shared with the
 * special-unit spawner.
 */
#include "enemies/spawner_cs.h"

#include <cmath>
#include <string>

#include "enemies/spawn_patterns.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"

namespace pursuit {

bool SpawnAhead(Vec3 player, Vec3 velocity, Vec3 at, float degrees) {
  const Vec3 to{at.x - player.x, 0.f, at.z - player.z};
  const Vec3 v{velocity.x, 0.f, velocity.z};
  const float lt = glm::length(to), lv = glm::length(v);
  // Without ground distance or ground speed there is no angle to compare, and the division below
  // would be by nearly zero.
  if (lt < 1e-5f || lv < 1e-5f) return false;
  const float c = glm::dot(to, v) / (lt * lv);
  // The cosine falls as the angle grows, so reaching the limit means lying inside the cone; for 14
  // degrees the limit is about 0.970. The test against zero rules out points behind even for
  // limits above 90 degrees.
  return c > 0.f && c >= std::cos(glm::radians(degrees));
}

void ResetPooledBody(GameObject& cop) {
  if (auto* rb = cop.GetComponent<Rigidbody>(); rb && !rb->isKinematic) {
    rb->SetVelocity(kVecZero);
    rb->SetAngularVelocity(kVecZero);
  }
}

void SpawnerCS::RemapRefs(RefRemap& remap) {
  remap(enemyType);
  remap(mediumCops);
  remap(player);
}

void SpawnerCS::Start() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->useEnemies) {
    world().Destroy(this);
    return;
  }
  const size_t which = Prefs::GetInt(pref::kStageIndex) == kFutureStage ? 1 : 0;
  // A list without a second entry, or with an empty one, falls back to entry 0 below.
  const GameObject* t = which < enemyType.size() ? enemyType[which].get() : nullptr;
  if (!t && !enemyType.empty()) t = enemyType[0].get();
  if (t) {
    mediumCops.reserve(static_cast<size_t>(maxCops));
    for (int i = 0; i < maxCops; ++i) {
      GameObject* cop = world().Instantiate(*t, Vec3(0.f, -500.f, 0.f), kQuatIdentity);
      if (!cop) break;
      cop->SetActive(false);
      cop->name = "ENEMY_" + std::to_string(i);
      mediumCops.emplace_back(cop);
    }
    // StartSpawning scans from the front, so this order decides which free member goes out first.
    MyUtils::Shuffled(mediumCops, world().random());
  }
  InvokeRepeating("StartSpawning", delay, delay, [this] { StartSpawning(); });
}

int SpawnerCS::CapAt(double s) const {
  // The bounds are exclusive: at exactly 6 seconds the cap is already 5. The early caps ignore
  // maxCops, but the pool holds no more than maxCops members, so a smaller pool still limits the
  // count.
  if (s < 6.0) return 3;
  if (s < 10.0) return 5;
  if (s < 15.0) return 8;
  return maxCops;
}

int SpawnerCS::ActiveCount() {
  int n = 0;
  for (const ObjectRef& ref : mediumCops) {
    if (const GameObject* go = ref.get(); go && go->activeSelf()) ++n;
  }
  // Counting also records the highest number seen out at once, which is why this method is not
  // const.
  if (n > mostEnemies) mostEnemies = n;
  return n;
}

void SpawnerCS::StartSpawning() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->isHalted()) return;
  currentCopsAllowed = CapAt(world().time().sceneTime());
  if (ActiveCount() >= currentCopsAllowed || gm->run().gameOver || !gm->run().gameStarted) return;
  log::Dev("SpawnerCS: StartSpawning() {}", world().time().time());
  if (!player) player = gm->getPlayerTransform(false);
  const GameObject* target = player.get();
  if (!target) return;
  for (const ObjectRef& ref : mediumCops) {
    GameObject* cop = ref.get();
    if (cop && !cop->activeSelf()) {
      Place(*cop, *target);
      return;
    }
  }
}

void SpawnerCS::Place(GameObject& cop, const GameObject& target) {
  GameManager* gm = GameManager::Instance();
  ResetPooledBody(cop);
  const Vec2 d2 = world().random().InsideUnitCircle();
  const float len = glm::length(d2);
  // Only the direction of the random point matters, since the distance is fixed; a point at the
  // centre gives no direction and falls back to forward.
  const Vec3 dir = len > 1e-6f ? Vec3(d2.x / len, 0.f, d2.y / len) : kVecForward;
  const Vec3 p = target.transform.position();
  const Vec3 at = p + dir * kSpawnDistance;
  cop.transform.SetPosition({at.x, p.y, at.z});
  if (lookAtPlayer) cop.transform.SetRotation(FacingPoint(cop.transform.position(), p));
  if (gm && SpawnAhead(p, gm->getPlayerVelocity(), at, kWarningAngle)) gm->CollisionWarning(cop);
  // Switched on last, so the pursuer comes to life with its place, rotation and stilled body
  // already set.
  cop.SetActive(true);
}

}  // namespace pursuit
