#pragma once
// A collider gives its object a physical shape. Without a Rigidbody on the object
// or an ancestor it is static scenery; with one, it joins that body (several
// colliders on a body and its children make one compound body). A trigger
// collider does not push anything; it reports what enters, stays and leaves.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

class PhysicsWorld;
class Rigidbody;
struct Body;

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh };

// Everything a collider's shape is built from. The physics world compares it
// every step, so edits to a collider's fields rebuild its shape.
struct ShapeKey {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0.f};
  Vec4 dims{0.f};
  const void* mesh = nullptr;
  bool operator==(const ShapeKey&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;

  virtual ShapeKey shapeKey() const = 0;
  // The rigidbody this collider moves with; null while static or not in a world.
  Rigidbody* attachedRigidbody() const;
  // Registered with a physics world (active, enabled, a world exists).
  bool inWorld() const { return link_.world != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  // The rigidbody of the body the collider is built into right now, without
  // building anything first.
  static Rigidbody* BodyRigidbody(const Collider& c);

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  // Run-time bookkeeping of the physics world; a template copy starts without it.
  struct Link {
    PhysicsWorld* world = nullptr;
    Body* body = nullptr;  // null while waiting to be built into a body
    int32_t child = -1;    // index among the body's colliders
    int32_t slot = -1;     // index in the world's collider registry
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) = default;
  };
  Link link_;
};

}  // namespace pursuit
