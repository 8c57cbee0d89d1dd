/*
 * Searches for pursuers on a repeating timer and hands a random one to its BeamUp component. Reset
 * prepares the drone and leaves it switched off, so the caller has to activate it afterwards.
 * Disabling sends it to the home point, if there is one. `inProgress` blocks a new search while a
 * beam is under way.
 */
#include "effects/drone_beam_ctrl.h"

#include <algorithm>

#include "effects/beam_up.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/game_manager.h"
#include "world/collision_layers.h"

namespace pursuit {

namespace {
constexpr Vec3 kHomePosition{0.f, 50.f, 90.f};
// The air layer is left out, and BeamUp moves its car there, so a pursuer already rising is not
// picked again.
constexpr LayerMask kPursuerLayers =
    LayerBit(kPursuerLayer) | LayerBit(kGhostLayer) | LayerBit(kDetachedLayer);
}  // namespace

void DroneBeamCtrl::Reset() {
  bulletsHitTarget = 0;
  magazineEmpty = false;
  // The home point must exist before Remove, because switching the drone off moves it there.
  if (!home) {
    GameObject& h = world().CreateObject("beamDrone_home");
    h.transform.SetPosition(kHomePosition);
    home = &h;
  }
  Remove();
}

void DroneBeamCtrl::Remove() {
  log::Dev("Drone reset.");
  Lights(false);
  gameObject().SetActive(false);
}

void DroneBeamCtrl::Lights(bool on) {
  if (Renderer* r = droneValo.get()) r->SetEnabled(on);
  if (Renderer* r = myBeamLight.get()) r->SetEnabled(on);
}

// The timer and the random extra height are set up on the first activation only; doing it again
// would stack up timers and height.
void DroneBeamCtrl::OnEnable() {
  if (activatedOnce_) return;
  activatedOnce_ = true;
  height += world().random().Range(0.f, 3.f);
  found_.reserve(32);
  enemies_.reserve(32);
  InvokeRepeating("LookForTarget", kBeamEvery, kBeamEvery, [this] { LookForTarget(); });
}

void DroneBeamCtrl::OnDisable() {
  if (const GameObject* h = home.get()) transform().SetPosition(h->transform.position());
}

void DroneBeamCtrl::LookForTarget() {
  // The timer is not cancelled when the drone goes off, hence the check for an active object.
  if (inProgress || !gameObject().activeInHierarchy()) return;
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->isHalted()) return;
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return;
  Vec3 below = transform().position();
  // The sphere is centred on the ground under the drone, so the drone's own height takes nothing
  // from its reach.
  below.y = 0.f;
  physics->OverlapSphere(below, shootDist, found_, kPursuerLayers);
  enemies_.clear();
  for (Collider* c : found_) {
    Rigidbody* rb = c->attachedRigidbody();
    GameObject& go = rb ? rb->gameObject() : c->gameObject();
    if (go.tag != "Enemy") continue;
    // A car with several colliders is listed once, which keeps the random choice even between
    // cars.
    if (std::find(enemies_.begin(), enemies_.end(), &go) == enemies_.end()) enemies_.push_back(&go);
  }
  Lights(!enemies_.empty());
  if (enemies_.empty()) return;
  GameObject* t =
      enemies_[static_cast<size_t>(world().random().Range(0, static_cast<int>(enemies_.size())))];
  target = t;
  inProgress = true;
  const Vec3 over = t->transform.position();
  // Only x and z change; the drone keeps its height.
  transform().SetPosition({over.x, transform().position().y, over.z});
  log::Dev("target: {}", t->name);
  if (BeamUp* beam = t->GetComponent<BeamUp>()) {
    beam->BeamMeUp();
    // Only a target that has a BeamUp counts. With the default cap the sixth one empties the
    // magazine.
    if (++bulletsHitTarget >= killCap) magazineEmpty = true;
  }
  target = nullptr;
  // Busy for 0.9 s against a search every 2 s, so the flag is normally clear by the next search.
  Invoke("Done", kBeamBusy, [this] { inProgress = false; });
}

void DroneBeamCtrl::RemapRefs(RefRemap& remap) {
  remap(target);
  remap(home);
  remap(droneValo);
  remap(myBeamLight);
}

}  // namespace pursuit
