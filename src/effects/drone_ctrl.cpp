/*
 * Steers the drone toward its master each frame, picks a random pursuer in reach and fires when
 * the rate allows. Leaving uses the same steering: MasterCheck moves the home point up and away
 * and makes it the master, then a delayed Remove switches the drone off. Reset undoes a departure
 * and ends with the drone inactive, so placing it and setting a master must come afterwards. The
 * timers are created once and serve every later call of the drone.
 */
#include "effects/drone_ctrl.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/game_manager.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"

namespace pursuit {

namespace {

// Pursuers are found on the layers they drive, ghost, fly and shrink on; the
// ground and the scenery are never searched.
constexpr LayerMask kPursuerLayers = LayerBit(kPursuerLayer) | LayerBit(kGhostLayer) |
                                     LayerBit(kAirLayer) | LayerBit(kDetachedLayer);

// A collider may sit on a child of the car; the rigidbody's object stands for the whole car, which
// carries the tag.
GameObject& BodyObject(Collider& c) {
  if (Rigidbody* rb = c.attachedRigidbody()) return rb->gameObject();
  return c.gameObject();
}

}  // namespace

float DroneCtrl::Now() const { return static_cast<float>(world().time().time()); }

void DroneCtrl::MakeHome() {
  if (home) return;
  GameObject& h = world().CreateObject("drone_home");
  h.transform.SetPosition(kHomePosition);
  home = &h;
}

void DroneCtrl::Reset() {
  bulletsHitTarget = 0;
  magazineEmpty = false;
  // A departure still under way must not switch off the drone just called again.
  CancelInvoke("Remove");
  // Needed before Remove: disabling the drone moves it to the home point.
  MakeHome();
  // A drone coming back starts where it left off: no old home point as master.
  myMaster = nullptr;
  Remove();
}

void DroneCtrl::Remove() {
  SetTarget(nullptr);
  gameObject().SetActive(false);
}

// The light follows the target, so every change of target goes through here.
void DroneCtrl::SetTarget(GameObject* t) {
  target = t;
  if (Renderer* light = droneValo.get()) light->SetEnabled(t != nullptr);
}

bool DroneCtrl::isLeaving() const {
  const GameObject* h = home.get();
  return h && myMaster.get() == h;
}

// Activated again and again, but timers, line setup and the random height are wanted once.
void DroneCtrl::OnEnable() {
  if (!activatedOnce_) FirstActivation();
}

void DroneCtrl::OnDisable() {
  if (const GameObject* h = home.get()) transform().SetPosition(h->transform.position());
  if (LineRenderer* l = line.get()) l->SetEnabled(false);
}

void DroneCtrl::FirstActivation() {
  activatedOnce_ = true;
  MakeHome();
  height += world().random().Range(0.f, 3.f);
  found_.reserve(32);
  enemies_.reserve(32);
  if (LineRenderer* l = line.get()) {
    l->SetPositionCount(2);
    l->startWidth = 0.1f;
    l->endWidth = 0.45f;
    l->SetEnabled(false);
  }
  // The two offsets change half a second apart, so the hover point shifts along one axis at a
  // time.
  InvokeRepeating("OffsetRight", 1.f, 1.f,
                  [this] { offsetRight = static_cast<float>(world().random().Range(-8, 8)); });
  InvokeRepeating("OffsetForward", 0.5f, 1.f,
                  [this] { offsetForward = static_cast<float>(world().random().Range(-8, 8)); });
  InvokeRepeating("MasterCheck", 2.f, 1.f, [this] { MasterCheck(); });
}

void DroneCtrl::Update() {
  const GameObject* master = myMaster.get();
  const GameManager* gm = GameManager::Instance();
  // Movement goes on after the game is over, so that a drone sent away can still fly off; the
  // shooting below stops.
  if (!master || !gm || !(gm->isGameStarted() || gm->isGameOver())) return;
  const float now = Now();
  LineRenderer* l = line.get();
  if (l && now > laserOffAt) l->SetEnabled(false);

  // Hover: lag behind a point beside and behind the master, so the drone swings.
  const float dt = world().time().deltaTime();
  const Transform& m = master->transform;
  const Vec3 hover =
      m.position() - m.right() * offsetRight - m.forward() * offsetForward + kVecUp * height;
  targetDir = hover - transform().position();
  // The velocity closes a small part of its gap to `targetDir` each frame: with friction 0.87 and
  // a frame of 0.02 s, 0.757 * 0.02, about 1.5 %. The clamp keeps a long frame from overshooting.
  curVel += (targetDir - curVel) * std::clamp(friction * friction * dt, 0.f, 1.f);
  transform().Translate(curVel * speed * dt);
  if (l) l->SetPosition(0, transform().position());

  if (gm->isGameOver()) return;
  ChooseTarget();
  GameObject* t = target.get();
  if (!t) return;
  const Vec3 d = t->transform.position() - transform().position();
  // `dist` is the squared distance, so it is compared with the squared reach, 18 * 18 = 324. A
  // pursuer can be found by the edge of its collider while its centre, at 19 units (361), is still
  // too far to fire at.
  dist = glm::dot(d, d);
  firing = dist < shootDist * shootDist;
  aim = t->transform.position();
  if (firing) Fire();
}

// Runs every frame, so the target is drawn anew among the pursuers in reach; with none there the
// light goes out.
void DroneCtrl::ChooseTarget() {
  enemies_.clear();
  if (PhysicsWorld* physics = PhysicsWorld::Of(world())) {
    physics->OverlapSphere(transform().position(), shootDist, found_, kPursuerLayers);
    const GameObject* master = myMaster.get();
    for (Collider* c : found_) {
      GameObject& go = BodyObject(*c);
      if (go.tag != "Enemy" || &go == master) continue;
      if (std::find(enemies_.begin(), enemies_.end(), &go) == enemies_.end())
        enemies_.push_back(&go);
    }
  }
  SetTarget(enemies_.empty() ? nullptr
                             : enemies_[static_cast<size_t>(
                                   world().random().Range(0, static_cast<int>(enemies_.size())))]);
}

void DroneCtrl::Fire() {
  const float now = Now();
  // `lastShot` starts far in the past, so the first zap needs no wait.
  if (now - lastShot <= fireRate) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->Zap();
  if (LineRenderer* l = line.get()) {
    l->SetPosition(0, transform().position());
    l->SetPosition(1, aim);
    l->SetEnabled(true);
    // Update hides the line after 0.1 s, before the next zap can come at 0.15 s.
    laserOffAt = now + laserRate;
  }
  GameObject* t = target.get();
  if (PoolManager* pools = PoolManager::Instance(); pools && t)
    pools->RespawnPooled("flash", t->transform.position());
  // The sound, line and flash come with each zap; only a hit does damage and counts toward the
  // cap. At 0.22 a hit, six hits take about 27 zaps on average, some 4 s of steady fire.
  if (world().random().Value() < kHitChance && t) {
    if (MyCollision* damage = t->GetComponentInParent<MyCollision>()) damage->DroneShot();
    if (++bulletsHitTarget >= killCap) magazineEmpty = true;
  }
  lastShot = now;
  SetTarget(nullptr);
}

// Once a second, sends the drone away if it has no master, the game is over or the magazine is
// empty. A drone activated without a master is therefore sent off at the next check.
void DroneCtrl::MasterCheck() {
  // Without this the home point would be pushed further off at each check and the removal
  // scheduled again.
  if (isLeaving()) return;
  const GameManager* gm = GameManager::Instance();
  const bool runOver = !gm || gm->isGameOver();
  if (myMaster && !runOver && !magazineEmpty) return;
  MakeHome();
  GameObject* h = home.get();
  if (!h) return;
  // Set from where the drone is now, so it climbs 50 units and moves 50 along z from there,
  // whatever the old home point was.
  h->transform.SetPosition(transform().position() + kLeaveOffset);
  myMaster = h;
  SetTarget(nullptr);
  Invoke("Remove", kRemoveAfterLeaving, [this] { Remove(); });
}

void DroneCtrl::RemapRefs(RefRemap& remap) {
  remap(myMaster);
  remap(home);
  remap(target);
  remap(line);
  remap(droneValo);
}

}  // namespace pursuit
