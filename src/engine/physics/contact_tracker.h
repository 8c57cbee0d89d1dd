#pragma once
// Internal to the physics module: which pairs touch, step by step, and the
// events that follow. After each step the Bullet manifolds are read into a list
// of touching pairs keyed by stable ids (collider serials for triggers, body
// owner serials for collisions), sorted, and compared with the previous step's
// list: new pairs enter, lasting trigger pairs stay, vanished trigger pairs exit.
// Events are delivered only after all of that, never inside Bullet's step, and a
// handler may disable, deactivate or destroy anything: every event re-checks that
// both sides are still in the world before each call.
#include <cstdint>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/physics/physics_types.h"

class btDispatcher;
class btPersistentManifold;

namespace pursuit {

class Collider;
class PhysicsWorld;
struct Body;

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorld& physics) : physics_(physics) {}

  // Reads the manifolds of the step just taken and delivers the events.
  void Update(btDispatcher& dispatcher);
  // `collider` leaves the world: its pairs end now, and the other side of every
  // trigger pair that had entered hears OnTriggerExit.
  void Forget(Collider& collider);
  // A rigidbody's body left the world: its collision pairs end silently.
  void ForgetOwner(uint64_t ownerSerial);
  // Drops everything without events (the scene is gone).
  void Clear();

  size_t pairCount() const { return pairs_.size(); }

 private:
  enum Kind : uint8_t { kTrigger = 0, kCollision = 1 };
  enum EventType : uint8_t { kExit = 0, kEnter = 1, kStay = 2 };
  struct Side {
    Collider* collider = nullptr;
    ObjectId object;
    uint64_t serial = 0;
  };
  // Kept small: a few hundred are sorted every step.
  struct Pair {
    uint64_t lo = 0, hi = 0;  // the pair's key, lo < hi
    Kind kind = kTrigger;
    bool entered = false;     // its enter event has begun delivery
    bool aIsBody0 = true;
    int point = 0;
    Collider* a = nullptr;    // goes with lo; valid while in the world (see Forget)
    Collider* b = nullptr;
    const btPersistentManifold* manifold = nullptr;
    bool operator<(const Pair& o) const {
      if (kind != o.kind) return kind < o.kind;
      if (lo != o.lo) return lo < o.lo;
      return hi < o.hi;
    }
  };
  struct Event {
    EventType type = kEnter;
    Pair pair;
    Side a, b;
    Collision toA;  // what side a hears for a collision; side b hears the mirror
  };
  Event MakeEvent(EventType type, const Pair& p) const;

  Side MakeSide(Collider* c) const;
  Collision MakeCollision(const Pair& p) const;
  void Deliver();
  void DeliverTrigger(const Event& e, const Side& self, const Side& other);
  void DeliverCollision(const Event& e, bool toA);
  void DeliverExit(Collider& leaving, const Side& stays);
  bool Live(const Side& s) const;
  Pair* Find(const Pair& key);

  PhysicsWorld& physics_;
  std::vector<Pair> pairs_;    // touching after the last step, sorted
  std::vector<Pair> scratch_;  // this step's, while comparing
  std::vector<Event> events_;
  uint64_t epoch_ = 0;  // bumped by Clear, so a delivery in progress stops
};

}  // namespace pursuit
