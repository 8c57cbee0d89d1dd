/*
 * Throws flames, records what they touch and wrecks it after a delay. Flamethrower takes a
 * projectile copy from FireManager's pool; the copy's Flamer trigger passes the object it meets to
 * SetObjectAfire, which adds a timed entry to burningObjects, and Update hands each due entry to
 * Burnt. FlameProjectile switches its own object off at the end of its flight, which frees the
 * copy for reuse.
 */
#include "effects/fire_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"
#include "vehicles/my_collision.h"
#include "vehicles/trace_position.h"
#include "world/collision_layers.h"
#include "world/remove_anim.h"

namespace pursuit {

// --- the fire pools ---------------------------------------------------------------------

FireManager* FireManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<FireManager>() : nullptr;
}

void FireManager::Awake() {
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  burningObjects.reserve(static_cast<size_t>(pooledCount));
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  for (auto [source, pool] :
       {std::pair{&burningFire, &pooledFire}, std::pair{&projectileFire, &pooledProjectile}}) {
    GameObject* original = source->get();
    if (!original) continue;
    *pool = Pooleri(world(), *original, pooledCount);
    // Their bodies now, not at the first flame of a chase.
    if (physics) {
      for (const ObjectRef& copy : pool->pooledObj) {
        if (GameObject* go = copy.get()) physics->Prepare(*go);
      }
    }
  }
}

void FireManager::RemapRefs(RefRemap& remap) {
  remap(burningFire);
  remap(projectileFire);
}

bool FireManager::isBurning(const GameObject& obj) const {
  return std::any_of(burningObjects.begin(), burningObjects.end(),
                     [&](const Burning& b) { return b.obj.objectId() == obj.id(); });
}

void FireManager::SetObjectAfire(GameObject& obj) {
  // A second touch does not restart the burn: the first entry's time stands.
  if (isBurning(obj)) return;
  // Entered before the pool is asked, so an object still burns out when no fire copy is free; it
  // only lacks the visible flame.
  burningObjects.push_back({ObjectRef(&obj), world().time().time() + kBurnSeconds});
  if (GameObject* fire = GetPooledFire()) {
    fire->transform.SetPosition(obj.transform.position());
    if (TracePosition* trace = fire->GetComponent<TracePosition>()) trace->SetTarget(&obj);
    fire->SetActive(true);
  }
}

void FireManager::Update() {
  const double now = world().time().time();
  // Oldest first; a wreck may set further fires, which go on the end.
  for (size_t i = 0; i < burningObjects.size();) {
    if (burningObjects[i].burntAt > now) {
      ++i;
      continue;
    }
    GameObject* obj = burningObjects[i].obj.get();
    // Erased before Burnt runs, because a wreck that adds fires can reallocate the vector. After
    // the erase, index i is already the next entry, and fires added meanwhile are due 0.9 s later,
    // so this pass skips them and ends.
    burningObjects.erase(burningObjects.begin() + static_cast<std::ptrdiff_t>(i));
    Burnt(obj);
  }
}

void FireManager::Burnt(GameObject* obj) {
  // Gone or already wrecked by something else in the meantime: nothing to burn.
  if (!obj || !obj->activeInHierarchy()) return;
  const int layer = obj->layer();
  MyCollision* damage = obj->GetComponent<MyCollision>();
  // A car without MyCollision falls through to the log line, while a prop without RemoveAnim is
  // passed over silently.
  if ((layer == kPlayerLayer || layer == kPursuerLayer) && damage) {
    damage->ClearKill(false);
  } else if (layer == kPropLayer) {
    if (RemoveAnim* anim = obj->GetComponent<RemoveAnim>()) anim->GotHit();
  } else {
    log::Dev("Object: {} cannot be killed by fire.", obj->name);
  }
}

// --- the flamethrower ---------------------------------------------------------------------

void Flamethrower::Update() {
  const double now = world().time().time();
  if (now <= next) return;
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->isGameStarted() || gm->isGameOver()) return;
  // Counted from now, not from the old next, so a slow frame is not made up with extra flames. At
  // a steady 60 frames a second, 0.07 s has passed on the fifth frame. The turn is used up even if
  // no copy is free.
  next = now + rate;
  FireManager* fires = FireManager::Instance();
  GameObject* flame = fires ? fires->GetPooledProjectile() : nullptr;
  if (!flame) return;
  const Vec3 p = transform().position();
  flame->transform.SetPositionAndRotation({p.x, 1.f, p.z}, transform().rotation());
  flame->SetActive(true);
}

void Flamer::OnTriggerEnter(Collider& other) {
  const Rigidbody* rb = other.attachedRigidbody();
  // A hit on any collider of a body counts for the body's owner, so a car made of several
  // colliders is set afire as one object.
  GameObject& who = rb ? rb->gameObject() : other.gameObject();
  // The car that throws the flames, and the ground and scenery they pass over.
  const int layer = who.layer();
  if (layer == kPlayerLayer || layer == kAirLayer || layer == kGroundLayer ||
      layer == kDefaultLayer || who.tag == "Player") {
    return;
  }
  if (FireManager* fires = FireManager::Instance()) fires->SetObjectAfire(who);
}

void FlameProjectile::OnEnable() {
  bornAt = world().time().time();
  transform().SetLocalScale(Vec3(startScale));
}

void FlameProjectile::Update() {
  const float age = static_cast<float>(world().time().time() - bornAt);
  if (age >= lifetime) {
    gameObject().SetActive(false);
    return;
  }
  const float dt = world().time().deltaTime();
  transform().Translate(transform().forward() * (speed * dt));
  // With the defaults the scale is 1.4 half way through, at 0.225 s, and the whole flight covers
  // about 13.5 units.
  transform().SetLocalScale(Vec3(Lerp(startScale, endScale, age / lifetime)));
}

}  // namespace pursuit
