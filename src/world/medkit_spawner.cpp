/*
 * Makes its medkits up front, then waits on game time and puts a free one near the player. Start
 * sets the first deadline; Update checks the hit points, once at the start of the run and again at
 * the deadline, and retires the spawner if the car has two or more.
 */
#include "world/medkit_spawner.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/game_manager.h"
#include "vehicles/my_collision.h"

namespace pursuit {

float MedkitSpawner::Now() const { return static_cast<float>(world().time().time()); }

void MedkitSpawner::RemapRefs(RefRemap& remap) {
  remap(spawnItem);
  remap(player);
  remap(medkits);
}

void MedkitSpawner::Awake() {
  const GameObject* tmpl = spawnItem.get();
  // A list that already has entries is kept as it is, not added to.
  if (!tmpl || !medkits.empty()) return;
  for (int i = 0; i < poolSize; ++i) {
    GameObject* copy = world().Instantiate(*tmpl, Vec3{0.f, -100.f, 0.f}, kQuatIdentity);
    if (!copy) continue;
    copy->SetActive(false);
    medkits.emplace_back(copy);
  }
}

void MedkitSpawner::Start() {
  const float u = world().random().Value();
  // The chances are 20, 30 and 50 percent. The draw is added to baseDelay itself, so 15 + 10 gives
  // 25 s for the first wait and for later ones.
  baseDelay +=
      static_cast<float>(u < 0.2f ? randomDelay[0] : (u < 0.5f ? randomDelay[1] : randomDelay[2]));
  nextSpawnAt = Now() + baseDelay;
}

// Zero when the car or its MyCollision is not there, which passes both checks in Update.
int MedkitSpawner::PlayerHitpoints() const {
  const GameObject* car = player.get();
  const MyCollision* damage = car ? car->GetComponent<MyCollision>() : nullptr;
  return damage ? damage->hitpoints : 0;
}

void MedkitSpawner::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->isHalted()) return;
  if (!player) player = gm->player.get();
  const bool inRun = gm->isGameStarted() && !gm->isGameOver();
  if (gm->isGameStarted() && !playerHpChecked) {
    playerHpChecked = true;
    if (PlayerHitpoints() > 1) {
      RemoveSpawner();
      return;
    }
  }
  if (Now() <= nextSpawnAt) return;
  if (PlayerHitpoints() >= 2) {
    RemoveSpawner();
    return;
  }
  // The deadline stays expired here, so a medkit due before the run comes on its first eligible
  // update.
  if (!inRun) return;
  nextSpawnAt = Now() + baseDelay;
  CircleSpawn();
  // With `once` the spawner stops even if no copy was free.
  if (once) RemoveSpawner();
}

void MedkitSpawner::CircleSpawn() {
  const GameObject* car = player.get();
  if (!car) return;
  GameObject* medkit = nullptr;
  for (const ObjectRef& r : medkits) {
    if (GameObject* go = r.get(); go && !go->activeSelf()) {
      medkit = go;
      break;
    }
  }
  if (!medkit) return;
  const float a = world().random().Range(0.f, 6.2831853f);
  const Vec3 c = car->transform.position();
  const Vec3 at{c.x + std::cos(a) * static_cast<float>(radius), heightPosFix,
                c.z + std::sin(a) * static_cast<float>(radius)};
  // Height is left out so the medkit turns towards the car without tilting.
  const Vec3 look{c.x - at.x, 0.f, c.z - at.z};
  medkit->transform.SetPositionAndRotation(at, LookRotation(glm::normalize(look), kVecUp));
  medkit->SetActive(true);
}

}  // namespace pursuit
