#pragma once
// A rigidbody makes its object move under physics: gravity, forces, contacts. Its
// colliders (on the object and on children without a rigidbody of their own)
// make one body. A kinematic body is moved by the game (transform writes or
// MovePosition/MoveRotation) and pushes simulated bodies without being pushed.
//
// The public fields are read by the physics world before every step, so writing
// them at any time takes effect on the next step. Velocities and forces act on
// the body at once.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace pursuit {

class PhysicsWorld;
struct Body;

class Rigidbody : public Cloneable<Rigidbody> {
 public:
  float mass = 1.f;           // kilograms; must be above zero unless kinematic
  float drag = 0.f;           // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool isKinematic = false;
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  // Local point of the object where the mass is centred (scaled with the object).
  Vec3 centerOfMass{0.f};

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // Radians per second about world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  Vec3 worldCenterOfMass() const;
  // Velocity of a world point moving with the body.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
  // A blast at `position`: the push falls off linearly with the distance from the
  // blast to the body's nearest point and acts at that point, so bodies spin. Its
  // direction is taken from a centre `upwardsModifier` units below the blast,
  // which lifts what it hits. A radius of 0 or less means no falloff.
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  // Moves a kinematic body during the next step, pushing what is in its way. On a
  // simulated body it places the body without touching its velocity.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool inWorld() const { return link_.world != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Body* LiveBody() const;
  struct Link {
    PhysicsWorld* world = nullptr;
    Body* body = nullptr;
    int32_t slot = -1;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) = default;
  };
  Link link_;
};

}  // namespace pursuit
