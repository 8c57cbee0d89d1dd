/*
 * Opens portals on a circle around the player's car, at most maxPortalsPerRound of them after each
 * Start. Start resets the round and fills the pool if it is empty; Update holds the timing and
 * calls SpawnPortal, which takes a switched-off copy and a bearing from the shuffled rotations. A
 * copy counts as free when it is inactive, so whatever closes a portal must deactivate it.
 */
#include "effects/portal_spawner.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/developer_portals.h"
#include "game/game_manager.h"
#include "progress/my_utils.h"
#include "world/pool_manager.h"

namespace pursuit {

namespace {
constexpr Vec3 kParked{0.f, -100.f, 0.f};
}  // namespace

float PortalSpawner::Now() const { return static_cast<float>(world().time().time()); }

void PortalSpawner::Start() {
  if (const DeveloperPortals* dev = world().system<DeveloperPortals>()) startAt = dev->startAt;
  portalsSpawnedThisRound = 0;
  x = 0;
  startTime = Now() + static_cast<float>(startAt);
  next = Now() + rate;
  MyUtils::Shuffled(rotations, world().random());
  const GameObject* tmpl = portalTemplate.get();
  if (!tmpl || !pooledObj.empty()) return;
  for (int i = 0; i < pooledCount; ++i) {
    GameObject* copy = world().Instantiate(*tmpl, kParked, kQuatIdentity);
    if (!copy) continue;
    copy->SetActive(false);
    copy->name = tmpl->name + std::to_string(i);
    // Its trigger's body now, not when it opens in the middle of a chase.
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Prepare(*copy);
    pooledObj.emplace_back(copy);
  }
}

void PortalSpawner::Update() {
  if (portalsSpawnedThisRound >= maxPortalsPerRound) return;
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const float now = Now();
  if (gm->isHalted()) {
    // The halted time does not count towards the next portal.
    next = now + rate;
    return;
  }
  if (now < startTime || now <= next) return;
  if (!gm->isGameStarted() || gm->isGameOver()) return;
  // Set before the try, so a failed spawn waits a full rate before the next one.
  next = now + rate;
  SpawnPortal();
}

void PortalSpawner::SpawnPortal() {
  const GameManager* gm = GameManager::Instance();
  const GameObject* target = gm ? gm->getPlayerTransform(false) : nullptr;
  if (!target || rotations.empty()) return;
  // Each entry is used once before the list is shuffled again.
  if (x >= static_cast<int>(rotations.size())) {
    x = 0;
    MyUtils::Shuffled(rotations, world().random());
  }
  const Quat turn =
      QuatFromEuler({0.f, static_cast<float>(rotations[static_cast<size_t>(x)]), 0.f});
  // The bearing is in world terms, not relative to the car's heading; turning about Y keeps the
  // portal at the car's height.
  const Vec3 at = target->transform.position() + turn * kVecForward * static_cast<float>(radius);
  GameObject* portal = nullptr;
  for (const ObjectRef& r : pooledObj) {
    if (GameObject* go = r.get(); go && !go->activeSelf()) {
      portal = go;
      break;
    }
  }
  isObjAvailable = portal != nullptr;
  if (!portal) return;  // all open: this bearing again next time
  portal->transform.SetPosition(at);
  if (PoolManager* pools = PoolManager::Instance()) pools->RespawnPooled("flashLarge", at);
  portal->SetActive(true);
  // Only an opened portal uses up a bearing and counts towards the round's limit.
  ++x;
  ++portalsSpawnedThisRound;
}

void PortalSpawner::RemapRefs(RefRemap& remap) {
  remap(portalTemplate);
  remap(pooledObj);
}

}  // namespace pursuit
