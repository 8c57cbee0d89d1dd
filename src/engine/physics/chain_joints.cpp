// The chains of the physics world: each registered ChainJoint becomes a Bullet
// point-to-point constraint between its body and a fixed point (the anchor),
// with the pivot on a lever `length` long inside the body. Constraints are
// made when the body is simulated and in Bullet, re-aimed at the anchor before
// every step, and taken out before their body leaves Bullet, so Bullet never
// holds one whose body is gone.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/body.h"
#include "engine/physics/chain_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace pursuit {

namespace {
constexpr float kChainStiffness = 0.9f;
}  // namespace

void PhysicsWorld::Register(ChainJoint& joint) {
  if (joint.link_.world == this) return;
  if (joint.link_.world) joint.link_.world->Unregister(joint);
  auto link = std::make_unique<JointLink>();
  link->joint = &joint;
  joints_.push_back(std::move(link));
  joint.link_.world = this;
}

void PhysicsWorld::Unregister(ChainJoint& joint) {
  if (joint.link_.world != this) return;
  auto it = std::find_if(joints_.begin(), joints_.end(),
                         [&](const auto& l) { return l->joint == &joint; });
  if (it != joints_.end()) {
    LoosenJoint(**it);
    joints_.erase(it);
  }
  joint.link_ = {};
}

bool PhysicsWorld::JointFastened(const ChainJoint& joint) const {
  for (const auto& l : joints_) {
    if (l->joint == &joint) return l->constraint != nullptr;
  }
  return false;
}

void PhysicsWorld::LoosenJoint(JointLink& link) {
  if (link.constraint) bt_->world.removeConstraint(link.constraint.get());
  link.constraint.reset();
  link.rb = nullptr;
}

void PhysicsWorld::LoosenJointsOf(const Body& body) {
  const btRigidBody* rb = body.rb();
  if (!rb) return;
  for (auto& l : joints_) {
    if (l->rb == rb) LoosenJoint(*l);
  }
}

void PhysicsWorld::SyncJoints() {
  for (auto& l : joints_) {
    ChainJoint& joint = *l->joint;
    const Rigidbody* r = joint.isActiveAndEnabled() ? joint.GetComponent<Rigidbody>() : nullptr;
    Body* body = r ? r->LiveBody() : nullptr;
    btRigidBody* rb =
        body && body->inBullet && body->kind == Body::Kind::Dynamic ? body->rb() : nullptr;
    const float length = std::max(joint.length, 0.f);
    if (!rb) {
      LoosenJoint(*l);
      continue;
    }
    const btVector3 anchor = ToBt(joint.anchor);
    if (l->constraint && (l->rb != rb || l->builtLength != length)) LoosenJoint(*l);
    if (!l->constraint) {
      // The lever points from the body's centre towards the anchor as things stand.
      const btTransform& pose = rb->getCenterOfMassTransform();
      btVector3 towards = anchor - pose.getOrigin();
      towards = towards.length2() > 1e-8f ? towards.normalized()
                                          : pose.getBasis() * btVector3(0.f, 0.f, 1.f);
      const btVector3 lever = pose.getBasis().transpose() * (towards * length);
      l->constraint = std::make_unique<btPoint2PointConstraint>(*rb, lever);
      // Bullet knows the anchor only as a point, not how fast it moves: the body
      // is pulled back by this share of a stretch in every step, so a fast
      // anchor (a car at full speed) drags it at very nearly the chain's length.
      l->constraint->setParam(BT_CONSTRAINT_ERP, kChainStiffness);
      l->rb = rb;
      l->builtLength = length;
      bt_->world.addConstraint(l->constraint.get(), true);
    }
    if (l->constraint->getPivotInB() != anchor) {
      l->constraint->setPivotB(anchor);
      rb->activate();
    }
  }
}

}  // namespace pursuit
