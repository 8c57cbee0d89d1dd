// The physics world: lifecycle of bodies as components come and go, the layer
// matrix and the pair filter that applies it inside Bullet's broadphase.
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/chain_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigidbody.h"

namespace pursuit {
namespace {

// Decides in the broadphase which pairs are ever looked at, so that layers that
// do not touch cost nothing. Proxy group = layer bit, proxy mask = flags | layer << 8.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMask* matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const int f0 = p0->m_collisionFilterMask, f1 = p1->m_collisionFilterMask;
    const int layer0 = (f0 >> 8) & 31;
    if ((matrix_[layer0] & static_cast<LayerMask>(p1->m_collisionFilterGroup)) == 0) return false;
    const int both = f0 | f1;
    // Solid pairs matter only when one side is simulated.
    if ((both & kFlagTrigger) == 0) return (both & kFlagDynamic) != 0;
    // Trigger events need a rigidbody on at least one side.
    if ((f0 & kFlagStatic) && (f1 & kFlagStatic)) return false;
    const auto* b0 = static_cast<const Body*>(
        static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    const auto* b1 = static_cast<const Body*>(
        static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    // A body never triggers itself.
    return !(b0 && b1 && b0->rigidbody && b0->rigidbody == b1->rigidbody);
  }

 private:
  const LayerMask* matrix_;
};

bool ValidLayer(int layer) { return layer >= 0 && layer <= 31; }

template <typename T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), kAllLayers);
  contacts_ = std::make_unique<ContactTracker>(*this);
  // Room for a rebuilt body's old shapes up front, so that the first body to come
  // back does not allocate (a bigger compound grows it once).
  retired_.reserve(16);
  RebuildWorld();
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us must not point at a freed world.
  for (Collider* c : colliders_) c->link_ = {};
  for (Rigidbody* r : rigidbodies_) r->link_ = {};
  for (auto& b : bodies_) RemoveFromBullet(*b);
  for (auto& j : joints_) j->joint->link_ = {};
  joints_.clear();
  bodies_.clear();
  spareBodies_.clear();
}

size_t PhysicsWorld::awakeBodyCount() const {
  size_t n = 0;
  for (const auto& b : bodies_)
    n += b->inBullet && b->kind == Body::Kind::Dynamic && b->co->isActive();
  return n;
}

size_t PhysicsWorld::manifoldCount() const {
  return static_cast<size_t>(bt_->dispatcher.getNumManifolds());
}

PhysicsWorld* PhysicsWorld::Of(const World& world) { return world.system<PhysicsWorld>(); }

void PhysicsWorld::RebuildWorld() {
  contacts_->Clear();
  // The bodies wait for the next scene's objects (and for the pooled ones that
  // stay across scenes), so a reload does not make them all again.
  for (auto& b : bodies_) {
    RemoveFromBullet(*b);
    MakeSpare(*b);
    spareBodies_.push_back(std::move(b));
  }
  bodies_.clear();
  bt_ = std::make_unique<BulletWorld>();
  bt_->world.setGravity(btVector3(0.f, kGravity, 0.f));
  // Sleeping and static bodies keep their bounds; we refresh them when we move one.
  bt_->world.setForceUpdateAllAabbs(false);
  // Five solver passes instead of Bullet's ten: a chase's pile-up of pursuers and
  // wrecks settles as well to the eye (and the autopilot survives as long), and the
  // solver is a fifth of the step.
  bt_->world.getSolverInfo().m_numIterations = kSolverIterations;
  bt_->filter = std::make_unique<PairFilter>(layerMatrix_);
  bt_->world.getPairCache()->setOverlapFilterCallback(bt_->filter.get());
  // Whatever survives (persistent objects) is rebuilt, in registration order.
  pendingRigidbodies_.clear();
  pendingColliders_.clear();
  for (Rigidbody* r : rigidbodies_) {
    r->link_.body = nullptr;
    pendingRigidbodies_.push_back(r);
  }
  for (Collider* c : colliders_) {
    c->link_.body = nullptr;
    c->link_.child = -1;
    pendingColliders_.push_back(c);
  }
  flushNeeded_ = true;
  matrixChanged_ = false;
}

// --- layers --------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collides) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    log::Dev("SetLayerCollision: {} and {} must both be layers (0..31)", a, b);
    return;
  }
  const LayerMask before = layerMatrix_[a];
  if (collides) {
    layerMatrix_[a] |= LayerBit(b);
    layerMatrix_[b] |= LayerBit(a);
  } else {
    layerMatrix_[a] &= ~LayerBit(b);
    layerMatrix_[b] &= ~LayerBit(a);
  }
  if (layerMatrix_[a] != before) {
    matrixChanged_ = true;
    flushNeeded_ = true;
  }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (layerMatrix_[a] & LayerBit(b)) != 0;
}

// --- registration --------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  if (c.link_.world) return;
  if (!world_) world_ = &c.world();
  c.link_.world = this;
  c.link_.slot = static_cast<int32_t>(colliders_.size());
  colliders_.push_back(&c);
  pendingColliders_.push_back(&c);
  flushNeeded_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.link_.world != this) return;
  Detach(c);
  EraseValue(pendingColliders_, &c);
  const auto slot = static_cast<size_t>(c.link_.slot);
  colliders_[slot] = colliders_.back();
  colliders_[slot]->link_.slot = static_cast<int32_t>(slot);
  colliders_.pop_back();
  c.link_ = {};
  // Last, because it runs game code: the other sides hear that this one left.
  contacts_->Forget(c);
}

void PhysicsWorld::Register(Rigidbody& r) {
  if (r.link_.world) return;
  if (!world_) world_ = &r.world();
  r.link_.world = this;
  r.link_.slot = static_cast<int32_t>(rigidbodies_.size());
  rigidbodies_.push_back(&r);
  pendingRigidbodies_.push_back(&r);
  flushNeeded_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& r) {
  if (r.link_.world != this) return;
  EraseValue(pendingRigidbodies_, &r);
  if (Body* body = r.link_.body) {
    // Its colliders and the triggers riding on it find a new home at the next flush.
    for (Collider* c : body->colliders) {
      if (!c) continue;
      c->link_.body = nullptr;
      c->link_.child = -1;
      pendingColliders_.push_back(c);
    }
    body->colliders.clear();
    for (size_t i = bodies_.size(); i-- > 0;) {
      Body& rider = *bodies_[i];
      if (&rider != body && rider.rigidbody == &r) {
        for (Collider* c : rider.colliders) {
          c->link_.body = nullptr;
          c->link_.child = -1;
          pendingColliders_.push_back(c);
        }
        rider.colliders.clear();
        RemoveBody(rider);
      }
    }
    RemoveBody(*body);
    flushNeeded_ = true;
  }
  const auto slot = static_cast<size_t>(r.link_.slot);
  rigidbodies_[slot] = rigidbodies_.back();
  rigidbodies_[slot]->link_.slot = static_cast<int32_t>(slot);
  rigidbodies_.pop_back();
  const uint64_t serial = r.serial();
  r.link_ = {};
  contacts_->ForgetOwner(serial);
}

void PhysicsWorld::OnObjectActivation(GameObject& object, bool active) {
  // Coming back is handled by the components' OnEnable; leaving is handled here
  // first so that the whole object is gone before any handler runs.
  if (active) return;
  for (const auto& comp : object.components()) {
    if (auto* r = dynamic_cast<Rigidbody*>(comp.get())) Unregister(*r);
  }
  for (const auto& comp : object.components()) {
    if (auto* c = dynamic_cast<Collider*>(comp.get())) Unregister(*c);
  }
  for (const auto& comp : object.components()) {
    if (auto* j = dynamic_cast<ChainJoint*>(comp.get())) Unregister(*j);
  }
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
  OnObjectActivation(object, false);
  // Its spares (made just now, or kept while it was switched off) serve anyone.
  bool physical = false;
  for (const auto& comp : object.components())
    physical =
        physical || dynamic_cast<Collider*>(comp.get()) || dynamic_cast<Rigidbody*>(comp.get());
  if (!physical) return;
  for (auto& spare : spareBodies_) {
    if (spare->lastObject == &object) spare->kept = false;
  }
}

void PhysicsWorld::OnComponentDestroyed(Component& component) {
  if (auto* r = dynamic_cast<Rigidbody*>(&component)) Unregister(*r);
  if (auto* c = dynamic_cast<Collider*>(&component)) Unregister(*c);
  if (auto* j = dynamic_cast<ChainJoint*>(&component)) Unregister(*j);
}

void PhysicsWorld::OnSceneUnloaded() { RebuildWorld(); }

void PhysicsWorld::OnSceneLoaded(std::string_view) {
  // The Bullet world was made fresh when the last scene went; the new scene's
  // components register as they are created.
}

// --- bodies ------------------------------------------------------------------------------

Body& PhysicsWorld::NewBody(GameObject& object, bool simulated) {
  // A spare that followed this same object has the shapes it will want again;
  // else one whose collision object is of the right kind.
  size_t best = spareBodies_.size();
  int bestScore = -1;
  for (size_t i = spareBodies_.size(); i-- > 0;) {
    const Body& spare = *spareBodies_[i];
    if (spare.kept && spare.lastObject != &object) continue;  // another's, who will be back
    const bool sameKind = spare.spareFits(simulated);
    const int score = (sameKind ? 1 : 0) + (sameKind && spare.lastObject == &object ? 2 : 0);
    if (score > bestScore) {
      best = i;
      bestScore = score;
      if (score == 3) break;
    }
  }
  std::unique_ptr<Body> body;
  if (best < spareBodies_.size()) {
    body = TakeSpare(best);
  } else {
    body = std::make_unique<Body>();
    // A frame that makes bodies allocates anyway: the objects that wait for their
    // spares keep their room in the lists this one's parts just took.
    ReserveForSpares();
  }
  body->world = this;
  body->object = &object;
  body->layer = object.layer();
  body->index = static_cast<uint32_t>(bodies_.size());
  bodies_.push_back(std::move(body));
  // Every live body may go back to the spares at once (a blast wrecking the chase).
  spareBodies_.reserve(spareBodies_.size() + bodies_.size());
  return *bodies_.back();
}

void PhysicsWorld::RemoveBody(Body& body) {
  RemoveFromBullet(body);
  for (Collider* c : body.colliders) {
    if (c && c->link_.body == &body) {
      c->link_.body = nullptr;
      c->link_.child = -1;
    }
  }
  if (body.rigidbody && body.rigidbody->link_.body == &body) body.rigidbody->link_.body = nullptr;
  const uint32_t index = body.index;
  std::unique_ptr<Body> gone = std::move(bodies_[index]);
  if (index + 1 < bodies_.size()) {
    bodies_[index] = std::move(bodies_.back());
    bodies_[index]->index = index;
  }
  bodies_.pop_back();
  MakeSpare(*gone);
  spareBodies_.push_back(std::move(gone));
}

void PhysicsWorld::AddToBullet(Body& body) {
  if (body.inBullet || !body.co || !body.shape) return;
  int flags = 0;
  if (!body.rigidbody) flags |= kFlagStatic;
  if (body.kind == Body::Kind::Dynamic) flags |= kFlagDynamic;
  if (body.trigger) flags |= kFlagTrigger;
  ContactTracker::Stamp(*body.co, body.ownerSerial, flags);
  const int group = static_cast<int>(LayerBit(body.layer));
  const int mask = flags | (body.layer << 8);
  if (btRigidBody* rb = body.rb()) {
    bt_->world.addRigidBody(rb, group, mask);
  } else {
    bt_->world.addCollisionObject(body.co.get(), group, mask);
  }
  body.inBullet = true;
  body.listedLayer = body.layer;
  body.layerPrev = nullptr;
  body.layerNext = layerFirst_[body.layer];
  if (body.layerNext) body.layerNext->layerPrev = &body;
  layerFirst_[body.layer] = &body;
  ++layerCount_[body.layer];
}

void PhysicsWorld::RemoveFromBullet(Body& body) {
  if (!body.inBullet) return;
  LoosenJointsOf(body);
  if (btRigidBody* rb = body.rb()) {
    bt_->world.removeRigidBody(rb);
  } else {
    bt_->world.removeCollisionObject(body.co.get());
  }
  body.inBullet = false;
  const int layer = body.listedLayer;
  (body.layerPrev ? body.layerPrev->layerNext : layerFirst_[layer]) = body.layerNext;
  if (body.layerNext) body.layerNext->layerPrev = body.layerPrev;
  body.layerPrev = body.layerNext = nullptr;
  body.listedLayer = -1;
  --layerCount_[layer];
}

Rigidbody* NearestRigidbody(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    for (const auto& comp : o->components()) {
      auto* r = dynamic_cast<Rigidbody*>(comp.get());
      if (r && r->inWorld()) return r;
    }
  }
  return nullptr;
}

void PhysicsWorld::Detach(Collider& c) {
  Body* body = c.link_.body;
  if (!body) return;
  if (body->rigidbody && !body->trigger) {
    // One child of a compound: the shape is rebuilt before the next step.
    if (c.link_.child >= 0 && static_cast<size_t>(c.link_.child) < body->colliders.size())
      body->colliders[c.link_.child] = nullptr;
    body->dirty = true;
    flushNeeded_ = true;
  } else {
    body->colliders.clear();
    RemoveBody(*body);
  }
  c.link_.body = nullptr;
  c.link_.child = -1;
}

void PhysicsWorld::Attach(Collider& c) {
  Rigidbody* r = NearestRigidbody(&c.gameObject());
  if (r && r->link_.body && !c.isTrigger) {
    Body& body = *r->link_.body;
    c.link_.body = &body;
    c.link_.child = static_cast<int32_t>(body.colliders.size());
    body.colliders.push_back(&c);
    body.dirty = true;
    return;
  }
  Body& body = NewBody(c.gameObject(), false);
  body.trigger = c.isTrigger;
  body.rigidbody = r;  // a trigger may ride on a rigidbody
  body.kind = Body::Kind::Static;
  body.ownerSerial = c.serial();
  body.colliders.push_back(&c);
  c.link_.body = &body;
  c.link_.child = 0;
}

void PhysicsWorld::Flush() {
  if (!flushNeeded_) return;
  flushNeeded_ = false;
  // Rigidbodies first, so that colliders find the body they belong to.
  std::vector<Collider*>& below = scratchColliders_;
  for (size_t i = 0; i < pendingRigidbodies_.size(); ++i) {
    Rigidbody& r = *pendingRigidbodies_[i];
    Body& body = NewBody(r.gameObject(), true);
    body.rigidbody = &r;
    body.kind = r.isKinematic ? Body::Kind::Kinematic : Body::Kind::Dynamic;
    body.ownerSerial = r.serial();
    r.link_.body = &body;
    // Colliders already built below this rigidbody (static ones, or part of an
    // ancestor's body) move into it.
    below.clear();
    r.gameObject().GetComponentsInChildren(below);
    for (Collider* c : below) {
      if (!c->link_.body || c->link_.world != this) continue;
      if (NearestRigidbody(&c->gameObject()) != &r) continue;
      if (c->link_.body->rigidbody == &r) continue;
      Detach(*c);
      pendingColliders_.push_back(c);
    }
  }
  pendingRigidbodies_.clear();
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {
    Collider* c = pendingColliders_[i];
    if (c->link_.world == this && !c->link_.body) Attach(*c);
  }
  pendingColliders_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Body& body = *bodies_[i];
    if (body.dirty) BuildShape(body);
  }
  if (matrixChanged_) {
    // Re-adding makes the broadphase drop pairs that may no longer touch and find
    // the ones that now may.
    matrixChanged_ = false;
    for (auto& body : bodies_) {
      if (!body->inBullet) continue;
      RemoveFromBullet(*body);
      AddToBullet(*body);
    }
  }
}

}  // namespace pursuit
