/*
 * Builds a pool of inactive units in Start, then tries on a repeating timer to send one out. The
 * active flag is the pool's only record: an inactive unit is free, and switching it on takes it.
 * The next threshold is scheduled only after a unit has gone out, so a try that ends early is
 * repeated on the next tick.
 */
#include "enemies/spawn_swat.h"

#include <string>

#include "enemies/spawn_patterns.h"
#include "enemies/spawner_cs.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/pref_keys.h"
#include "vehicles/my_collision.h"

namespace pursuit {

void SpawnSwat::RemapRefs(RefRemap& remap) {
  remap(enemyTemplate);
  remap(altEnemyTemplate);
  remap(swatList);
  remap(player);
}

void SpawnSwat::Start() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->useEnemies) {
    world().Destroy(this);
    return;
  }
  // The alternate template needs both the right stage and a set reference; otherwise the main one
  // is used.
  const GameObject* t = Prefs::GetInt(pref::kStageIndex) == kFutureStage && altEnemyTemplate
                            ? altEnemyTemplate.get()
                            : enemyTemplate.get();
  if (t) {
    swatList.reserve(static_cast<size_t>(maxCops));
    for (int i = 0; i < maxCops; ++i) {
      // Made far below the origin, out of the way until it is switched off just after.
      GameObject* unit = world().Instantiate(*t, Vec3(0.f, -500.f, 0.f), kQuatIdentity);
      if (!unit) break;
      unit->SetActive(false);
      unit->name = "SWAT_" + std::to_string(i);
      // Its wreck sets the next threshold too.
      if (MyCollision* damage = unit->GetComponent<MyCollision>()) damage->swat = true;
      swatList.emplace_back(unit);
    }
  }
  InvokeRepeating("StartSpawning", delay, delay, [this] { StartSpawning(); });
}

void SpawnSwat::StartSpawning() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->run().gameOver || !gm->CallSwat() || gm->isHalted()) return;
  if (!player) player = gm->getPlayerTransform(false);
  const GameObject* target = player.get();
  if (!target) return;
  GameObject* unit = nullptr;
  for (const ObjectRef& ref : swatList) {
    if (GameObject* go = ref.get(); go && !go->activeSelf()) {
      unit = go;
      break;
    }
  }
  if (!unit) return;  // all out: the threshold stays passed and the next try comes
  ResetPooledBody(*unit);
  Vec3 v = gm->getPlayerVelocity();
  const float len = glm::length(v);
  v = len > 1e-5f ? v / len : kVecZero;
  const Vec3 p = target->transform.position();
  const Vec3 at = p + v * static_cast<float>(radius);
  unit->transform.SetPosition({at.x, p.y, at.z});
  // Faces against the player's ground velocity, with both points at one height so the unit stays
  // level. For a standing player there is no such direction, and the unit keeps its earlier
  // rotation.
  if (lookAtPlayer && len > 1e-5f) {
    unit->transform.SetRotation(
        FacingPoint(unit->transform.position(), unit->transform.position() - Vec3(v.x, 0.f, v.z)));
  }
  // Must follow the rotation, because the shift runs along the unit's own x axis. For a player at
  // the origin driving along +z, the unit stands at z = 90 facing back, so a side of 5 puts it at
  // x = -5.
  const float side = world().random().Value() < 0.5f ? kSideShift : -kSideShift;
  unit->transform.SetPosition(unit->transform.position() +
                              unit->transform.rotation() * Vec3(side, 0.f, 0.f));
  gm->CollisionWarning(*unit);
  unit->SetActive(true);
  gm->ScheduleNextSwat();
}

}  // namespace pursuit
