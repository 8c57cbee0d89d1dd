/*
 * Passes the game's calls on a rigidbody through to its Bullet body. Enabling registers the
 * component with the physics world; the methods then fetch the body through LiveBody, and without
 * one they change nothing and the getters fall back to zero or the plain transform. Velocities and
 * forces go straight into Bullet, while MovePosition and MoveRotation only leave a target on the
 * Body for the step. Vectors that are not finite are logged and dropped before they can reach the
 * solver.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"

namespace pursuit {
namespace {

constexpr float kMaxSetSpeed = 1e4f;

// True means the caller must drop the value. Callers test for a missing body first, so a rigidbody
// without one stays silent in the log.
bool Refuse(const Rigidbody& r, const char* what, Vec3 v) {
  if (IsFinite(v)) return false;
  log::Dev("Rigidbody on \"{}\": {} ({}, {}, {}) is not a finite vector; ignored",
           r.gameObject().name, what, v.x, v.y, v.z);
  return true;
}

// Shortens the vector but keeps its direction: a speed of 20000 is scaled by 10000 / 20000 = 0.5.
// It serves linear and angular velocity alike.
Vec3 CapSpeed(const Rigidbody& r, const char* what, Vec3 v) {
  const float len = glm::length(v);
  if (len <= kMaxSetSpeed) return v;
  log::Dev("Rigidbody on \"{}\": {} of {} is beyond {}; capped", r.gameObject().name, what, len,
           kMaxSetSpeed);
  return v * (kMaxSetSpeed / len);
}

}  // namespace

void Rigidbody::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Register(*this);
}

void Rigidbody::OnDisable() {
  if (link_.world) link_.world->Unregister(*this);
}

// Flushing first builds bodies still waiting since the last step, so a component enabled a moment
// ago can be pushed at once. Null also covers a Body that has no Bullet object yet, so callers may
// use rb() and co after one check.
Body* Rigidbody::LiveBody() const {
  if (!link_.world) return nullptr;
  link_.world->Flush();
  Body* b = link_.body;
  return b && b->co ? b : nullptr;
}

Vec3 Rigidbody::velocity() const {
  const Body* b = LiveBody();
  return b ? FromBt(b->rb()->getLinearVelocity()) : kVecZero;
}

void Rigidbody::SetVelocity(Vec3 v) {
  Body* b = LiveBody();
  if (!b || Refuse(*this, "velocity", v)) return;
  btRigidBody& rb = *b->rb();
  // The linear factor scales each axis, so an axis with factor 0 gets no velocity from here.
  rb.setLinearVelocity(ToBt(CapSpeed(*this, "velocity", v)) * rb.getLinearFactor());
  // Bullet does not wake a body when its velocity is written, so a sleeping one would ignore it. A
  // zero velocity leaves it asleep.
  if (b->kind == Body::Kind::Dynamic && v != kVecZero) rb.activate();
}

Vec3 Rigidbody::angularVelocity() const {
  const Body* b = LiveBody();
  return b ? FromBt(b->rb()->getAngularVelocity()) : kVecZero;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  Body* b = LiveBody();
  if (!b || Refuse(*this, "angular velocity", w)) return;
  btRigidBody& rb = *b->rb();
  rb.setAngularVelocity(ToBt(CapSpeed(*this, "angular velocity", w)) * rb.getAngularFactor());
  if (b->kind == Body::Kind::Dynamic && w != kVecZero) rb.activate();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  // Bullet puts a body's origin at its centre of mass, so no offset is needed here.
  if (const Body* b = LiveBody()) return FromBt(b->co->getWorldTransform().getOrigin());
  return transform().TransformPoint(centerOfMass);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  const Body* b = LiveBody();
  if (!b) return kVecZero;
  const btRigidBody& rb = *b->rb();
  // Bullet wants the offset from the centre of mass in world axes and returns v + w x r: spinning
  // at (0, 2, 0) with no linear velocity, a point 1 along x moves at (0, 0, -2).
  return FromBt(rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getWorldTransform().getOrigin()));
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  Body* b = LiveBody();
  if (!b || b->kind != Body::Kind::Dynamic || Refuse(*this, "force", force)) return;
  btRigidBody& rb = *b->rb();
  const float mass = b->validMass;
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(ToBt(force)); break;
    // Multiplying by mass cancels Bullet's division by it: 3 on a mass of 1200 becomes a force of
    // 3600, which again accelerates by 3. Forces add up until the step, whereas impulses change
    // the velocity at once.
    case ForceMode::Acceleration: rb.applyCentralForce(ToBt(force * mass)); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: rb.applyCentralImpulse(ToBt(force * mass)); break;
  }
  rb.activate();
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) {
  AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  Body* b = LiveBody();
  if (!b || b->kind != Body::Kind::Dynamic || Refuse(*this, "torque", torque)) return;
  btRigidBody& rb = *b->rb();
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Mass does not count: scale by the body's inertia about that axis.
      const btVector3 scaled = rb.getInvInertiaTensorWorld().inverse() * ToBt(torque);
      if (mode == ForceMode::Acceleration) {
        rb.applyTorque(scaled);
      } else {
        // The change is already an angular velocity, so it is added directly and needs no inertia;
        // only the angular factor still applies.
        rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(torque) * rb.getAngularFactor());
      }
      break;
    }
  }
  rb.activate();
}

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) {
  AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
  Body* b = LiveBody();
  if (!b || b->kind != Body::Kind::Dynamic || Refuse(*this, "force", force) ||
      Refuse(*this, "force position", worldPosition))
    return;
  btRigidBody& rb = *b->rb();
  // The lever arm runs from the centre of mass. A force that does not point along it also adds
  // spin, and in the mass-independent modes that spin still depends on the body's inertia.
  const btVector3 rel = ToBt(worldPosition) - rb.getWorldTransform().getOrigin();
  const float mass = b->validMass;
  switch (mode) {
    case ForceMode::Force: rb.applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: rb.applyForce(ToBt(force * mass), rel); break;
    case ForceMode::Impulse: rb.applyImpulse(ToBt(force), rel); break;
    case ForceMode::VelocityChange: rb.applyImpulse(ToBt(force * mass), rel); break;
  }
  rb.activate();
}

void Rigidbody::MovePosition(Vec3 position) {
  Body* b = LiveBody();
  if (!b || Refuse(*this, "MovePosition target", position)) return;
  // A pending move holds both a position and a rotation. The first call fills the other half from
  // the current transform; a later one leaves it alone, so MovePosition and MoveRotation combine
  // in either order.
  if (!b->movePending) b->moveRotation = transform().rotation();
  b->movePending = true;
  b->movePosition = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
  Body* b = LiveBody();
  // The length test keeps normalize below from dividing by almost zero.
  if (!b || !IsFinite(rotation) || glm::length(rotation) < 1e-6f) {
    if (b) log::Dev("Rigidbody on \"{}\": MoveRotation target is not a rotation; ignored",
                    gameObject().name);
    return;
  }
  if (!b->movePending) b->movePosition = transform().position();
  b->movePending = true;
  b->moveRotation = glm::normalize(rotation);
}

void Rigidbody::Sleep() {
  Body* b = LiveBody();
  if (!b || b->kind != Body::Kind::Dynamic) return;
  btRigidBody& rb = *b->rb();
  // Velocities are cleared first, so the body does not resume its old motion when it wakes.
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  Body* b = LiveBody();
  if (b && b->kind == Body::Kind::Dynamic) b->rb()->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const Body* b = LiveBody();
  // Only simulated bodies can count as asleep; a kinematic or missing one gives false.
  return b && b->kind == Body::Kind::Dynamic && !b->co->isActive();
}

}  // namespace pursuit
