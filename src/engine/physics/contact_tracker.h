#pragma once
// Internal to the physics module: which pairs touch, step by step, and the
// events that follow. After each step the Bullet manifolds are read into lists
// of touching pairs keyed by stable ids (collider serials for triggers, body
// owner serials for collisions), sorted, and compared with the previous step's
// lists: new pairs enter, lasting trigger pairs stay, vanished trigger pairs exit.
// Events are delivered only after all of that, never inside Bullet's step, and a
// handler may disable, deactivate or destroy anything: every event re-checks that
// both sides are still in the world before each call.
//
// Collision pairs are most of a busy scene and only ever need their enter event,
// so they are kept as bare keys read from the collision objects themselves; which
// colliders touched, and where, is worked out only for a pair that enters. The
// sorted list is patched with what changed since last step rather than sorted
// again.
#include <cstdint>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/physics/physics_types.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace pursuit {

class Collider;
class PhysicsWorld;
struct Body;

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorld& physics);

  // Reads the manifolds of the step just taken and delivers the events.
  void Update(btDispatcher& dispatcher);
  // `collider` leaves the world: its pairs end now, and the other side of every
  // trigger pair that had entered hears OnTriggerExit.
  void Forget(Collider& collider);
  // A rigidbody's body left the world: its collision pairs end silently.
  void ForgetOwner(uint64_t ownerSerial);
  // Drops everything without events (the scene is gone).
  void Clear();

  size_t pairCount() const { return triggers_.size() + collisions_.size(); }

  // What the tracker reads from a collision object: the body's owner serial and
  // its BodyFlags, stored there when the body is added to Bullet.
  static void Stamp(btCollisionObject& object, uint64_t ownerSerial, int flags);

 private:
  enum Kind : uint8_t { kTrigger = 0, kCollision = 1 };
  enum EventType : uint8_t { kExit = 0, kEnter = 1, kStay = 2 };
  struct Side {
    Collider* collider = nullptr;
    ObjectId object;
    uint64_t serial = 0;
  };
  // A pair's key, lo < hi. Collision pairs are kept as keys alone.
  struct Key {
    uint64_t lo = 0, hi = 0;
    bool operator==(const Key&) const = default;
    bool operator<(const Key& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
  };
  // Serials start at 1: a zero key is no pair.
  static bool Real(const Key& k) { return k.lo != 0; }
  // A collision pair and one of its manifolds.
  struct Found {
    Key key;
    int manifold = 0;  // index in the dispatcher's list this step
  };
  struct TriggerPair {
    Key key;
    bool entered = false;  // its enter event has begun delivery
    Collider* a = nullptr;  // goes with lo; valid while in the world (see Forget)
    Collider* b = nullptr;
  };
  struct Event {
    EventType type = kEnter;
    Kind kind = kTrigger;
    Key key;
    Side a, b;
    Collision toA;  // what side a hears for a collision; side b hears the mirror
  };

  void ReadTrigger(const btPersistentManifold& m);
  void CompareTriggers();
  void CompareCollisions(btDispatcher& dispatcher);
  bool MakeCollisionEnter(const btPersistentManifold& m, Event& e) const;
  Event MakeEvent(EventType type, Kind kind, Key key, Collider* a, Collider* b) const;

  Side MakeSide(Collider* c) const;
  void Deliver();
  void DeliverTrigger(const Event& e, const Side& self, const Side& other);
  void DeliverCollision(const Event& e, bool toA);
  void DeliverExit(Collider& leaving, const Side& stays);
  bool Live(const Side& s) const;
  bool StillPaired(const Event& e);

  PhysicsWorld& physics_;
  std::vector<TriggerPair> triggers_;  // touching after the last step, sorted
  std::vector<TriggerPair> triggerScratch_;
  std::vector<Key> collisions_;        // touching after the last step, sorted
  // Per manifold, in Bullet's order: the collision pair it touches, or none.
  std::vector<Key> raw_, lastRaw_;
  std::vector<Key> all_;  // lastRaw_'s pairs sorted, a pair once per manifold
  bool lastRawValid_ = false;  // all_ and collisions_ were made from lastRaw_ alone
  // Scratch of the comparison.
  std::vector<Key> removed_, added_, sorted_, entering_;
  std::vector<Found> byKey_;
  std::vector<Event> events_;
  std::vector<Event> enters_, stays_;  // gathered apart, then queued after the exits
  std::vector<TriggerPair> ended_;     // Forget's pairs, a stack for nested calls
  uint64_t epoch_ = 0;  // bumped by Clear, so a delivery in progress stops
};

}  // namespace pursuit
