#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace pursuit {

// Room for a busy chase's contacts from the start (a pile-up of forty pursuers
// touches a few hundred pairs), so that the most contacts yet does not grow the
// lists in the middle of one.
ContactTracker::ContactTracker(PhysicsWorld& physics) : physics_(physics) {
  constexpr size_t kPairs = 512, kEvents = 256;
  for (auto* keys : {&collisions_, &raw_, &lastRaw_, &all_, &removed_, &added_, &sorted_, &entering_})
    keys->reserve(kPairs);
  byKey_.reserve(kPairs);
  triggers_.reserve(kEvents);
  triggerScratch_.reserve(kEvents);
  ended_.reserve(kEvents);
  for (auto* events : {&events_, &enters_, &stays_}) events->reserve(kEvents);
}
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

void ContactTracker::Stamp(btCollisionObject& object, uint64_t ownerSerial, int flags) {
  object.setUserIndex(static_cast<int>(static_cast<uint32_t>(ownerSerial)));
  object.setUserIndex2(static_cast<int>(static_cast<uint32_t>(ownerSerial >> 32)));
  object.setUserIndex3(flags);
}

namespace {
uint64_t OwnerOf(const btCollisionObject& object) {
  return static_cast<uint64_t>(static_cast<uint32_t>(object.getUserIndex())) |
         static_cast<uint64_t>(static_cast<uint32_t>(object.getUserIndex2())) << 32;
}

// The deepest point of a manifold: the one events report.
int BestPoint(const btPersistentManifold& m) {
  int best = 0;
  for (int j = 1; j < m.getNumContacts(); ++j) {
    if (m.getContactPoint(j).getDistance() < m.getContactPoint(best).getDistance()) best = j;
  }
  return best;
}
}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher) {
  triggerScratch_.clear();
  const int count = dispatcher.getNumManifolds();
  raw_.assign(static_cast<size_t>(count), Key{});
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject& o0 = *m->getBody0();
    const btCollisionObject& o1 = *m->getBody1();
    // An object that is none of our bodies keeps Bullet's -1 here, so it takes the
    // careful path below, which leaves it out.
    const int flags = o0.getUserIndex3() | o1.getUserIndex3();
    if (flags & kFlagTrigger) {
      ReadTrigger(*m);
      continue;
    }
    if ((flags & kFlagDynamic) == 0) continue;
    const uint64_t k0 = OwnerOf(o0), k1 = OwnerOf(o1);
    raw_[static_cast<size_t>(i)] = k0 < k1 ? Key{k0, k1} : Key{k1, k0};
  }
  events_.clear();
  enters_.clear();
  stays_.clear();
  CompareTriggers();
  CompareCollisions(dispatcher);
  // Exits first, then enters, then stays; each group in key order, triggers first.
  events_.insert(events_.end(), enters_.begin(), enters_.end());
  events_.insert(events_.end(), stays_.begin(), stays_.end());
  Deliver();
}

void ContactTracker::ReadTrigger(const btPersistentManifold& m) {
  const auto* b0 = static_cast<const Body*>(m.getBody0()->getUserPointer());
  const auto* b1 = static_cast<const Body*>(m.getBody1()->getUserPointer());
  if (!b0 || !b1) return;
  const btManifoldPoint& pt = m.getContactPoint(BestPoint(m));
  Collider* c0 = ColliderOf(*b0, pt.m_index0);
  Collider* c1 = ColliderOf(*b1, pt.m_index1);
  if (!c0 || !c1) return;
  const bool aIsBody0 = c0->serial() < c1->serial();
  TriggerPair p;
  p.a = aIsBody0 ? c0 : c1;
  p.b = aIsBody0 ? c1 : c0;
  p.key = {p.a->serial(), p.b->serial()};
  triggerScratch_.push_back(p);
}

void ContactTracker::CompareTriggers() {
  // Sorting by stable ids makes the order of events independent of where Bullet
  // and the allocator put things; several manifolds of one pair count once.
  auto byKey = [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; };
  std::sort(triggerScratch_.begin(), triggerScratch_.end(), byKey);
  triggerScratch_.erase(
      std::unique(triggerScratch_.begin(), triggerScratch_.end(),
                  [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
      triggerScratch_.end());
  size_t i = 0, j = 0;
  while (i < triggers_.size() || j < triggerScratch_.size()) {
    if (j == triggerScratch_.size() ||
        (i < triggers_.size() && triggers_[i].key < triggerScratch_[j].key)) {
      const TriggerPair& p = triggers_[i++];
      events_.push_back(MakeEvent(kExit, kTrigger, p.key, p.a, p.b));
    } else if (i == triggers_.size() || triggerScratch_[j].key < triggers_[i].key) {
      const TriggerPair& p = triggerScratch_[j++];
      enters_.push_back(MakeEvent(kEnter, kTrigger, p.key, p.a, p.b));
    } else {
      TriggerPair& p = triggerScratch_[j++];
      p.entered = triggers_[i++].entered;
      stays_.push_back(MakeEvent(kStay, kTrigger, p.key, p.a, p.b));
    }
  }
  triggers_.swap(triggerScratch_);
}

void ContactTracker::CompareCollisions(btDispatcher& dispatcher) {
  // Bullet keeps its manifolds in place from step to step (new ones go at the end,
  // a removed one's place takes the last), so comparing place by place finds the
  // few pairs that began or ended touching. The sorted list is patched with those;
  // only when many changed (or the lists were touched from outside) is it sorted
  // from scratch. No change at all means nothing entered.
  bool rebuild = !lastRawValid_;
  removed_.clear();
  added_.clear();
  if (!rebuild) {
    const size_t n = std::max(raw_.size(), lastRaw_.size());
    const size_t budget = 16 + n / 8;
    for (size_t i = 0; i < n; ++i) {
      const Key now = i < raw_.size() ? raw_[i] : Key{};
      const Key was = i < lastRaw_.size() ? lastRaw_[i] : Key{};
      if (now == was) continue;
      if (Real(was)) removed_.push_back(was);
      if (Real(now)) added_.push_back(now);
      if (removed_.size() + added_.size() > budget) {
        rebuild = true;
        break;
      }
    }
    if (!rebuild && removed_.empty() && added_.empty()) return;
  }
  if (!rebuild) {
    for (const Key& k : removed_) {
      auto it = std::lower_bound(all_.begin(), all_.end(), k);
      if (it == all_.end() || !(*it == k)) {
        rebuild = true;  // cannot happen while the lists agree; start afresh if so
        break;
      }
      all_.erase(it);
    }
    if (!rebuild) {
      for (const Key& k : added_) all_.insert(std::upper_bound(all_.begin(), all_.end(), k), k);
    }
  }
  if (rebuild) {
    all_.clear();
    for (const Key& k : raw_) {
      if (Real(k)) all_.push_back(k);
    }
    std::sort(all_.begin(), all_.end());
  }
  // Several manifolds of one pair (compound bodies) count once.
  sorted_.clear();
  std::unique_copy(all_.begin(), all_.end(), std::back_inserter(sorted_));
  entering_.clear();
  std::set_difference(sorted_.begin(), sorted_.end(), collisions_.begin(), collisions_.end(),
                      std::back_inserter(entering_));
  collisions_.swap(sorted_);
  lastRaw_.swap(raw_);
  lastRawValid_ = true;
  if (entering_.empty()) return;
  // The first manifold of the pair in Bullet's order names it. Few pairs enter in
  // a step; many (a scene's first step) are matched through a sorted copy instead
  // of a scan each.
  const std::vector<Key>& now = lastRaw_;
  const bool many = entering_.size() > 8;
  if (many) {
    byKey_.clear();
    for (size_t i = 0; i < now.size(); ++i) {
      if (Real(now[i])) byKey_.push_back({now[i], static_cast<int>(i)});
    }
    std::sort(byKey_.begin(), byKey_.end(), [](const Found& x, const Found& y) {
      return x.key == y.key ? x.manifold < y.manifold : x.key < y.key;
    });
  }
  for (const Key& key : entering_) {
    int manifold = 0;
    if (many) {
      manifold = std::lower_bound(byKey_.begin(), byKey_.end(), key,
                                  [](const Found& x, const Key& k) { return x.key < k; })
                     ->manifold;
    } else {
      manifold = static_cast<int>(std::find(now.begin(), now.end(), key) - now.begin());
    }
    Event e;
    if (MakeCollisionEnter(*dispatcher.getManifoldByIndexInternal(manifold), e)) enters_.push_back(e);
  }
}

ContactTracker::Event ContactTracker::MakeEvent(EventType type, Kind kind, Key key, Collider* a,
                                                Collider* b) const {
  Event e;
  e.type = type;
  e.kind = kind;
  e.key = key;
  e.a = MakeSide(a);
  e.b = MakeSide(b);
  return e;
}

bool ContactTracker::MakeCollisionEnter(const btPersistentManifold& m, Event& e) const {
  const auto* b0 = static_cast<const Body*>(m.getBody0()->getUserPointer());
  const auto* b1 = static_cast<const Body*>(m.getBody1()->getUserPointer());
  if (!b0 || !b1) return false;
  const btManifoldPoint& pt = m.getContactPoint(BestPoint(m));
  Collider* c0 = ColliderOf(*b0, pt.m_index0);
  Collider* c1 = ColliderOf(*b1, pt.m_index1);
  if (!c0 || !c1) return false;
  const uint64_t k0 = OwnerOf(*m.getBody0()), k1 = OwnerOf(*m.getBody1());
  const bool aIsBody0 = k0 < k1;
  e = MakeEvent(kEnter, kCollision, aIsBody0 ? Key{k0, k1} : Key{k1, k0}, aIsBody0 ? c0 : c1,
                aIsBody0 ? c1 : c0);
  const Body& bodyA = aIsBody0 ? *b0 : *b1;
  const Body& bodyB = aIsBody0 ? *b1 : *b0;
  // Bullet's normal points from body 1 towards body 0.
  const Vec3 toBody0 = FromBt(pt.m_normalWorldOnB);
  const Vec3 point = FromBt(pt.getPositionWorldOnB());
  Collision& c = e.toA;
  c.collider = e.b.collider;
  c.rigidbody = bodyB.rigidbody;
  c.gameObject = bodyB.rigidbody ? &bodyB.rigidbody->gameObject() : &e.b.collider->gameObject();
  c.point = point;
  c.normal = aIsBody0 ? toBody0 : -toBody0;
  c.relativeVelocity = PointVelocity(bodyB, point) - PointVelocity(bodyA, point);
  return true;
}

bool ContactTracker::StillPaired(const Event& e) {
  if (e.kind == kCollision) return std::binary_search(collisions_.begin(), collisions_.end(), e.key);
  auto it = std::lower_bound(triggers_.begin(), triggers_.end(), e.key,
                             [](const TriggerPair& p, const Key& k) { return p.key < k; });
  if (it == triggers_.end() || !(it->key == e.key)) return false;
  it->entered = true;
  return true;
}

void ContactTracker::Deliver() {
  const uint64_t epoch = epoch_;
  // Walk by index and copy: a handler may clear the queue (a scene unloading).
  for (size_t i = 0; i < events_.size() && epoch == epoch_; ++i) {
    const Event e = events_[i];
    if (!Live(e.a) || !Live(e.b)) continue;
    // A pair that a handler already ended (one side left) does not enter.
    if (e.type == kEnter && !StillPaired(e)) continue;
    if (e.kind == kTrigger) {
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
  auto touches = [serial](const Key& k) { return k.lo == serial || k.hi == serial; };
  if (std::erase_if(collisions_, touches) > 0) lastRawValid_ = false;
  // Take the pairs out first: the exit handlers may end more pairs. They go on a
  // stack that nested calls (a handler switching more off) push above and pop
  // back, so pooled objects leaving allocate nothing once it has grown.
  const size_t base = ended_.size();
  for (const TriggerPair& p : triggers_) {
    if (touches(p.key)) ended_.push_back(p);
  }
  const size_t end = ended_.size();
  if (end == base) return;
  std::erase_if(triggers_, [&](const TriggerPair& p) { return touches(p.key); });
  const uint64_t epoch = epoch_;
  for (size_t i = base; i < end; ++i) {
    const TriggerPair p = ended_[i];
    if (!p.entered) continue;
    const Side stays = MakeSide(p.key.lo == serial ? p.b : p.a);
    // A side that goes in the same sweep (a scene unloading) hears nothing.
    if (!Live(stays) || stays.collider->gameObject().destroyPending()) continue;
    DeliverExit(collider, stays);
    if (epoch_ != epoch) break;
  }
  ended_.resize(base);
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
  const auto touches = [ownerSerial](const Key& k) { return k.lo == ownerSerial || k.hi == ownerSerial; };
  if (std::erase_if(collisions_, touches) > 0) lastRawValid_ = false;
}

void ContactTracker::Clear() {
  ++epoch_;
  triggers_.clear();
  triggerScratch_.clear();
  collisions_.clear();
  raw_.clear();
  lastRaw_.clear();
  all_.clear();
  lastRawValid_ = false;
  events_.clear();
  enters_.clear();
  stays_.clear();
}

}  // namespace pursuit
