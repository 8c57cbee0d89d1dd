/*
 * Keeps the chain on the physics world's joint list while it is enabled.
 */
#include "engine/physics/chain_joint.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace pursuit {

void ChainJoint::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Register(*this);
}

void ChainJoint::OnDisable() {
  if (link_.world) link_.world->Unregister(*this);
}

// Registering alone gives false; SyncJoints must have built the constraint.
bool ChainJoint::fastened() const { return link_.world && link_.world->JointFastened(*this); }

}  // namespace pursuit
