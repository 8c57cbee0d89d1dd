/*
 * Rebuilds the source world's objects in a temporary Bullet world and times plain stepSimulation
 * calls on them. World settings and the pair filter come first, then each object is copied and
 * added, and awake dynamic bodies are also listed for driving. The timed loop steers those and
 * steps; afterwards the mirror is emptied. Shapes, user pointers and the filter still belong to
 * the source, so it must outlive the call and stay unchanged during it.
 */
#include "bullet_mirror.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"

namespace pursuit::testing {

namespace {

// A moving body and its velocity in its own frame.
struct Driven {
  // Not owned; the list of copies keeps the body alive.
  btRigidBody* body;
  btVector3 localVelocity;
};

// With no motion state to supply a pose, the transforms are set by hand. Collision flags and body
// flags must be in place before the copy is added, because addRigidBody reads them to decide on
// gravity and static handling.
std::unique_ptr<btRigidBody> CopyRigidBody(const btRigidBody& rb) {
  btRigidBody::btRigidBodyConstructionInfo info(
      rb.getMass(), nullptr, const_cast<btCollisionShape*>(rb.getCollisionShape()),
      rb.getLocalInertia());
  auto copy = std::make_unique<btRigidBody>(info);
  copy->setWorldTransform(rb.getWorldTransform());
  copy->setInterpolationWorldTransform(rb.getWorldTransform());
  copy->setLinearVelocity(rb.getLinearVelocity());
  copy->setAngularVelocity(rb.getAngularVelocity());
  copy->setDamping(rb.getLinearDamping(), rb.getAngularDamping());
  copy->setFriction(rb.getFriction());
  copy->setRestitution(rb.getRestitution());
  copy->setRollingFriction(rb.getRollingFriction());
  copy->setLinearFactor(rb.getLinearFactor());
  copy->setAngularFactor(rb.getAngularFactor());
  copy->setSleepingThresholds(rb.getLinearSleepingThreshold(), rb.getAngularSleepingThreshold());
  copy->setCcdMotionThreshold(rb.getCcdMotionThreshold());
  copy->setCcdSweptSphereRadius(rb.getCcdSweptSphereRadius());
  copy->setCollisionFlags(rb.getCollisionFlags());
  copy->setFlags(rb.getFlags());
  copy->setContactProcessingThreshold(rb.getContactProcessingThreshold());
  copy->setUserPointer(rb.getUserPointer());
  return copy;
}

// Whatever its derived type, a non-rigid object becomes a plain btCollisionObject, without mass or
// velocity.
std::unique_ptr<btCollisionObject> CopyObject(const btCollisionObject& co) {
  auto copy = std::make_unique<btCollisionObject>();
  copy->setCollisionShape(const_cast<btCollisionShape*>(co.getCollisionShape()));
  copy->setWorldTransform(co.getWorldTransform());
  copy->setFriction(co.getFriction());
  copy->setRestitution(co.getRestitution());
  copy->setCollisionFlags(co.getCollisionFlags());
  copy->setContactProcessingThreshold(co.getContactProcessingThreshold());
  copy->setUserPointer(co.getUserPointer());
  return copy;
}

}  // namespace

double TimeMirroredSteps(const PhysicsWorld& physics, int steps) {
  const BulletWorld& source = physics.bullet();
  BulletWorld mirror;
  // Set before any body is added, since addRigidBody hands the world's gravity to dynamic bodies.
  mirror.world.setGravity(source.world.getGravity());
  mirror.world.getSolverInfo() = const_cast<btDiscreteDynamicsWorld&>(source.world).getSolverInfo();
  mirror.world.setForceUpdateAllAabbs(
      const_cast<btDiscreteDynamicsWorld&>(source.world).getForceUpdateAllAabbs());
  // The game's own pair filter: it reads only the proxies and the bodies behind
  // the user pointers, which the copies share.
  if (source.filter) mirror.world.getPairCache()->setOverlapFilterCallback(source.filter.get());

  std::vector<std::unique_ptr<btCollisionObject>> copies;
  std::vector<Driven> driven;
  const btCollisionObjectArray& objects = source.world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& co = *objects[i];
    const btBroadphaseProxy* proxy = co.getBroadphaseHandle();
    const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
    const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
    if (const btRigidBody* rb = btRigidBody::upcast(&co)) {
      auto copy = CopyRigidBody(*rb);
      mirror.world.addRigidBody(copy.get(), group, mask);
      // Done after adding, because addRigidBody puts static bodies to sleep and would overwrite
      // the copied state.
      copy->forceActivationState(rb->getActivationState());
      if (!rb->isStaticOrKinematicObject() && rb->isActive()) {
        const btVector3 v = rb->getLinearVelocity();
        // A body yawed 90 degrees and moving at world (10, 0, 0) stores (0, 0, 10); once turned to
        // 180 degrees it is driven at (0, 0, -10).
        driven.push_back({copy.get(), quatRotate(rb->getOrientation().inverse(), v)});
      }
      copies.push_back(std::move(copy));
    } else {
      auto copy = CopyObject(co);
      mirror.world.addCollisionObject(copy.get(), group, mask);
      copy->forceActivationState(co.getActivationState());
      copies.push_back(std::move(copy));
    }
  }

  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  for (int s = 0; s < steps; ++s) {
    for (const Driven& d : driven) {
      const btVector3 v = quatRotate(d.body->getOrientation(), d.localVelocity);
      // Height speed stays the simulation's own, so gravity and contacts still act vertically.
      d.body->setLinearVelocity(btVector3(v.x(), d.body->getLinearVelocity().y(), v.z()));
      d.body->activate();
    }
    // Zero substeps makes Bullet take one step of exactly this length, with no time carried over.
    mirror.world.stepSimulation(static_cast<btScalar>(Time::kFixedStep), 0);
  }
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  // The copies are destroyed before the mirror, so it must drop its pointers first. Going from the
  // end keeps the remaining indices valid.
  for (int i = mirror.world.getNumCollisionObjects() - 1; i >= 0; --i)
    mirror.world.removeCollisionObject(mirror.world.getCollisionObjectArray()[i]);
  mirror.world.getPairCache()->setOverlapFilterCallback(nullptr);
  // 50 steps in 20000 microseconds give 400; a count of zero or less gives 0.
  return steps > 0 ? us / steps : 0.0;
}

}  // namespace pursuit::testing
