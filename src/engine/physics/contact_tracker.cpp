#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace pursuit {
namespace {

// The collider of `body` that a contact's child index names.
Collider* ColliderOf(const Body& body, int index) {
  if (body.colliders.empty()) return nullptr;
  const bool compound = body.shape && body.shape->isCompound();
  if (compound && index >= 0 && static_cast<size_t>(index) < body.colliders.size())
    return body.colliders[index];
  return body.colliders[0];
}

Vec3 PointVelocity(const Body& body, Vec3 point) {
  if (!body.rb() || body.kind == Body::Kind::Static) return kVecZero;
  const Vec3 com = FromBt(body.co->getWorldTransform().getOrigin());
  return body.preVelocity + glm::cross(body.preAngularVelocity, point - com);
}

}  // namespace

ContactTracker::Side ContactTracker::MakeSide(Collider* c) const {
  return {c, c->gameObject().id(), c->serial()};
}

bool ContactTracker::Live(const Side& s) const {
  World* world = physics_.world_;
  GameObject* go = world ? world->Resolve(s.object) : nullptr;
  if (!go || go->FindComponentBySerial(s.serial) != s.collider) return false;
  return s.collider->link_.world == &physics_;
}

void ContactTracker::Update(btDispatcher& dispatcher) {
  scratch_.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const auto* b0 = static_cast<const Body*>(m->getBody0()->getUserPointer());
    const auto* b1 = static_cast<const Body*>(m->getBody1()->getUserPointer());
    if (!b0 || !b1) continue;
    int best = 0;
    for (int j = 1; j < points; ++j) {
      if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
    }
    const btManifoldPoint& pt = m->getContactPoint(best);
    Collider* c0 = ColliderOf(*b0, pt.m_index0);
    Collider* c1 = ColliderOf(*b1, pt.m_index1);
    if (!c0 || !c1) continue;
    Pair p;
    uint64_t k0, k1;
    if (b0->trigger || b1->trigger) {
      p.kind = kTrigger;
      k0 = c0->serial();
      k1 = c1->serial();
    } else {
      if (b0->kind != Body::Kind::Dynamic && b1->kind != Body::Kind::Dynamic) continue;
      p.kind = kCollision;
      k0 = b0->ownerSerial;
      k1 = b1->ownerSerial;
    }
    p.aIsBody0 = k0 < k1;
    p.lo = p.aIsBody0 ? k0 : k1;
    p.hi = p.aIsBody0 ? k1 : k0;
    p.a = p.aIsBody0 ? c0 : c1;
    p.b = p.aIsBody0 ? c1 : c0;
    p.manifold = m;
    p.point = best;
    scratch_.push_back(p);
  }
  // Sorting by stable ids makes the order of events independent of where Bullet
  // and the allocator put things; several manifolds of one pair count once.
  std::sort(scratch_.begin(), scratch_.end());
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                             [](const Pair& x, const Pair& y) { return !(x < y) && !(y < x); }),
                 scratch_.end());

  events_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < scratch_.size()) {
    if (j == scratch_.size() || (i < pairs_.size() && pairs_[i] < scratch_[j])) {
      if (pairs_[i].kind == kTrigger) events_.push_back(MakeEvent(kExit, pairs_[i]));
      ++i;
    } else if (i == pairs_.size() || scratch_[j] < pairs_[i]) {
      Event e = MakeEvent(kEnter, scratch_[j]);
      if (e.pair.kind == kCollision) e.toA = MakeCollision(e.pair);
      events_.push_back(e);
      ++j;
    } else {
      scratch_[j].entered = pairs_[i].entered;
      if (scratch_[j].kind == kTrigger) events_.push_back(MakeEvent(kStay, scratch_[j]));
      ++i;
      ++j;
    }
  }
  pairs_.swap(scratch_);
  // Exits first, then enters, then stays; each group in key order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& x, const Event& y) { return x.type < y.type; });
  Deliver();
}

ContactTracker::Event ContactTracker::MakeEvent(EventType type, const Pair& p) const {
  Event e;
  e.type = type;
  e.pair = p;
  e.a = MakeSide(p.a);
  e.b = MakeSide(p.b);
  return e;
}

Collision ContactTracker::MakeCollision(const Pair& p) const {
  const btManifoldPoint& pt = p.manifold->getContactPoint(p.point);
  // Bullet's normal points from body 1 towards body 0.
  const Vec3 toBody0 = FromBt(pt.m_normalWorldOnB);
  const Vec3 point = FromBt(pt.getPositionWorldOnB());
  const Body& bodyA = *p.a->link_.body;
  const Body& bodyB = *p.b->link_.body;
  Collision c;
  c.collider = p.b;
  c.rigidbody = bodyB.rigidbody;
  c.gameObject = bodyB.rigidbody ? &bodyB.rigidbody->gameObject() : &p.b->gameObject();
  c.point = point;
  c.normal = p.aIsBody0 ? toBody0 : -toBody0;
  c.relativeVelocity = PointVelocity(bodyB, point) - PointVelocity(bodyA, point);
  return c;
}

ContactTracker::Pair* ContactTracker::Find(const Pair& key) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
  if (it == pairs_.end() || key < *it) return nullptr;
  return &*it;
}

void ContactTracker::Deliver() {
  const uint64_t epoch = epoch_;
  // Handlers may add events (nested exits run at once); walk by index.
  for (size_t i = 0; i < events_.size() && epoch == epoch_; ++i) {
    const Event e = events_[i];
    if (!Live(e.a) || !Live(e.b)) continue;
    if (e.type == kEnter) {
      Pair* p = Find(e.pair);
      if (!p) continue;
      p->entered = true;
    }
    if (e.pair.kind == kTrigger) {
      DeliverTrigger(e, e.a, e.b);
      if (epoch == epoch_ && Live(e.a) && Live(e.b)) DeliverTrigger(e, e.b, e.a);
    } else {
      DeliverCollision(e, true);
      if (epoch == epoch_ && Live(e.a) && Live(e.b)) DeliverCollision(e, false);
    }
  }
  if (epoch == epoch_) events_.clear();
}

namespace {
// The collider's object, and the object of the rigidbody it moves with when that
// is another one: both hear about the collider's contacts.
std::array<GameObject*, 2> Receivers(Collider& c) {
  GameObject* own = &c.gameObject();
  Rigidbody* r = Collider::BodyRigidbody(c);
  GameObject* body = r ? &r->gameObject() : nullptr;
  return {own, body != own ? body : nullptr};
}
}  // namespace

void ContactTracker::DeliverTrigger(const Event& e, const Side& self, const Side& other) {
  const uint64_t epoch = epoch_;
  for (GameObject* go : Receivers(*self.collider)) {
    if (!go) continue;
    // Handlers may add components; removed ones stay until the end of the frame.
    for (size_t k = 0; k < go->components().size(); ++k) {
      Component& comp = *go->components()[k];
      switch (e.type) {
        case kEnter: comp.OnTriggerEnter(*other.collider); break;
        case kStay: comp.OnTriggerStay(*other.collider); break;
        case kExit: comp.OnTriggerExit(*other.collider); break;
      }
      // The exit of a side that leaves during the event is heard at once instead.
      if (epoch != epoch_ || !Live(self) || !Live(other)) return;
    }
  }
}

void ContactTracker::DeliverCollision(const Event& e, bool toA) {
  const uint64_t epoch = epoch_;
  const Side& self = toA ? e.a : e.b;
  const Side& other = toA ? e.b : e.a;
  Collision c = e.toA;
  if (!toA) {
    Body* otherBody = other.collider->link_.body;
    c.collider = other.collider;
    c.rigidbody = otherBody ? otherBody->rigidbody : nullptr;
    c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.collider->gameObject();
    c.normal = -c.normal;
    c.relativeVelocity = -c.relativeVelocity;
  }
  for (GameObject* go : Receivers(*self.collider)) {
    if (!go) continue;
    for (size_t k = 0; k < go->components().size(); ++k) {
      go->components()[k]->OnCollisionEnter(c);
      if (epoch != epoch_ || !Live(self) || !Live(other)) return;
    }
  }
}

void ContactTracker::Forget(Collider& collider) {
  const uint64_t serial = collider.serial();
  // Take the pairs out first: the exit handlers may end more pairs.
  std::vector<Pair> ended;
  for (const Pair& p : pairs_) {
    if (p.lo == serial || p.hi == serial) ended.push_back(p);
  }
  if (ended.empty()) return;
  std::erase_if(pairs_, [&](const Pair& p) { return p.lo == serial || p.hi == serial; });
  const uint64_t epoch = epoch_;
  for (const Pair& p : ended) {
    if (p.kind != kTrigger || !p.entered) continue;
    const Side stays = MakeSide(p.lo == serial ? p.b : p.a);
    // A side that goes in the same sweep (a scene unloading) hears nothing.
    if (!Live(stays) || stays.collider->gameObject().destroyPending()) continue;
    DeliverExit(collider, stays);
    if (epoch_ != epoch) return;
  }
}

void ContactTracker::DeliverExit(Collider& leaving, const Side& stays) {
  // The leaving collider is still a valid object here (its component is only
  // being disabled or destroyed), so it can be named to the other side.
  const uint64_t epoch = epoch_;
  for (GameObject* go : Receivers(*stays.collider)) {
    if (!go) continue;
    for (size_t k = 0; k < go->components().size(); ++k) {
      go->components()[k]->OnTriggerExit(leaving);
      if (epoch_ != epoch || !Live(stays)) return;
    }
  }
}

void ContactTracker::ForgetOwner(uint64_t ownerSerial) {
  std::erase_if(pairs_, [&](const Pair& p) {
    return p.kind == kCollision && (p.lo == ownerSerial || p.hi == ownerSerial);
  });
}

void ContactTracker::Clear() {
  ++epoch_;
  pairs_.clear();
  scratch_.clear();
  events_.clear();
}

}  // namespace pursuit
