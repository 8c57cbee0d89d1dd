/*
 * Builds a fixed set of named pools from the template table and answers requests by looking the
 * name up and passing the call to that pool. Only the manager that claims the instance builds
 * them, in Awake, so requests before then find no pool and get null.
 */
#include "world/pool_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace pursuit {
namespace {

// `source` is a pointer to member, so the constant table can name a template field without a
// manager; MakePools applies it to `this`.
struct PoolSpec {
  const char* name;
  ObjectRef PoolManager::*source;
  int copies;
};

// 98 copies in all, made once; a request searches at most 15.
constexpr PoolSpec kPools[] = {
    {"explosionMedium", &PoolManager::explosion, 9},
    {"explosionLarge", &PoolManager::explosionLarge, 9},
    {"flash", &PoolManager::flash, 15},
    {"flashLarge", &PoolManager::bigFlash, 8},
    {"ghostExplosion", &PoolManager::ghostExplosion, 8},
    {"debrisExplosion", &PoolManager::carDebris, 8},
    {"iceExplosion", &PoolManager::iceDebris, 3},
    {"fire", &PoolManager::burningFire, 8},
    {"radar", &PoolManager::radarAid, 12},
    {"turbolane", &PoolManager::turbolane, 3},
    {"pillar", &PoolManager::pillar, 9},
    {"pickup", &PoolManager::pickup, 4},
    {"itemWearOff", &PoolManager::itemWearOff, 2},
};

}  // namespace

PoolManager* PoolManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<PoolManager>() : nullptr;
}

void PoolManager::Awake() {
  // An extra manager leaves here before it copies any template or marks itself to be kept across
  // scene loads.
  if (!world().ClaimInstance(this)) {
    log::Dev("Removing extra pool manager");
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  MakePools();
}

void PoolManager::MakePools() {
  for (const PoolSpec& spec : kPools) {
    GameObject* source = (this->*spec.source).get();
    // A missing template skips just its own pool; requests for that name later return null.
    if (!source) {
      log::Dev("pool \"{}\" has no template", spec.name);
      continue;
    }
    // Running this again would replace the pool of that name. The iterator gives the stored pool,
    // whose copies are prepared below.
    auto it = poolerit.insert_or_assign(spec.name, Pooleri(world(), *source, spec.copies)).first;
    // The copies' bodies now, not at their first blast in a chase.
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) {
      for (const ObjectRef& copy : it->second.pooledObj) {
        if (GameObject* go = copy.get()) physics->Prepare(*go);
      }
    }
  }
}

// The map's transparent comparison finds a string_view without building a string.
const Pooleri* PoolManager::pool(std::string_view name) const {
  auto it = poolerit.find(name);
  return it == poolerit.end() ? nullptr : &it->second;
}

GameObject* PoolManager::RespawnPooled(std::string_view name, Vec3 position) {
  auto it = poolerit.find(name);
  return it == poolerit.end() ? nullptr : it->second.SetObj(position);
}

GameObject* PoolManager::RespawnPooled(std::string_view name, Vec3 position, Quat rotation) {
  auto it = poolerit.find(name);
  return it == poolerit.end() ? nullptr : it->second.SetObj(position, rotation);
}

// Unlike RespawnPooled, this goes through GetObj, which takes no position and leaves placing and
// activating to the caller.
GameObject* PoolManager::GetPooled(std::string_view name) const {
  const Pooleri* p = pool(name);
  return p ? p->GetObj() : nullptr;
}

void PoolManager::Reset() {
  // Bound by reference, so the stored pools are reset rather than copies of them.
  for (auto& [name, p] : poolerit) p.Reset();
}

}  // namespace pursuit
