#pragma once
// A chain from a point in the world to this object's rigidbody: Bullet holds the
// body's centre exactly `length` from `anchor`, as a rigid lever fixed in the
// body that swings freely about the anchor. The game moves the anchor whenever it
// likes (the back of a car dragging a wrecking ball); the body follows through
// the constraint solver, so it lags, swings wide and hits what is in its way
// with its full momentum. The anchor itself is pushed by nothing.
//
// The lever is laid along the line from the anchor to the body when the chain
// is first fastened (and again after `length` changes or the body comes back),
// so a body placed anywhere is pulled to the chain's length from where it is.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

class PhysicsWorld;

class ChainJoint : public Cloneable<ChainJoint> {
 public:
  Vec3 anchor{0.f};    // world point the chain hangs from
  float length = 8.f;  // from the anchor to the body's centre of mass

  // The chain is fastened in Bullet now (its body is simulated and in the world).
  bool fastened() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct Link {
    PhysicsWorld* world = nullptr;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) = default;
  };
  Link link_;
};

}  // namespace pursuit
