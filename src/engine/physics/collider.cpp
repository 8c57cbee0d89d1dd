/*
 * Registers a collider while it is enabled and looks up its rigidbody.
 */
#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"

namespace pursuit {

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Register(*this);
}

void Collider::OnDisable() {
  if (link_.world) link_.world->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!link_.world) return nullptr;
  // A collider still waiting to be built has a null link_.body, so pending work goes first.
  link_.world->Flush();
  return BodyRigidbody(*this);
}

// Null also when the body has no rigidbody.
Rigidbody* Collider::BodyRigidbody(const Collider& c) {
  return c.link_.body ? c.link_.body->rigidbody : nullptr;
}

}  // namespace pursuit
