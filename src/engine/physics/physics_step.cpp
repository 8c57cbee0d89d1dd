// One physics step: what the game changed goes into Bullet, Bullet steps, the
// bodies' motion goes back to their objects, then the contact events.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/body.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace pursuit {
namespace {

// Beyond these a body is treated as lost: bad input got into the world.
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMaxSpeed = 1e4f;

bool Sane(const btVector3& v, float limit) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()) &&
         std::abs(v.x()) < limit && std::abs(v.y()) < limit && std::abs(v.z()) < limit;
}

// A pose read from a transform and written back comes back rounded (a rotation
// renormalised, a position through a parent's matrix). Differences this small are
// no move: teleporting for them would nudge the body and set Bullet's work apart
// from a run where nobody wrote.
constexpr float kRoundingSlack = 1e-6f;

bool Differs(float a, float b) {
  return !(std::abs(a - b) <= kRoundingSlack * std::max(1.f, std::abs(b)));  // NaN differs
}
bool Moved(Vec3 a, Vec3 b) {
  return !SameBits(a, b) && (Differs(a.x, b.x) || Differs(a.y, b.y) || Differs(a.z, b.z));
}
bool Turned(Quat a, Quat b) {
  return Moved({a.x, a.y, a.z}, {b.x, b.y, b.z}) || Differs(a.w, b.w);
}

// Places the body where its object is. What the object did not change (only
// moved: the basis; only turned: the origin) the body keeps exactly as Bullet has
// it, instead of rebuilding it from the object's rounded copy.
void Teleport(btDiscreteDynamicsWorld& world, Body& body, Vec3 p, Quat q, bool keepMotion,
              bool keepBasis = false, bool keepOrigin = false) {
  btTransform tf = body.co->getWorldTransform();
  if (body.plainFrame) {
    if (!keepBasis) tf.setRotation(ToBt(q));
    if (!keepOrigin) tf.setOrigin(ToBt(p));
  } else {
    // The origin is the offset frame's: it turns with the object.
    if (!keepBasis) tf.setRotation(ToBt(q * body.frameRotation));
    tf.setOrigin(ToBt(p + q * body.frameOffset));
  }
  body.co->setWorldTransform(tf);
  if (!keepMotion) body.co->setInterpolationWorldTransform(tf);
  if (btRigidBody* rb = body.rb(); rb && body.kind == Body::Kind::Dynamic) {
    rb->setInterpolationWorldTransform(tf);
    rb->activate(true);
  }
  world.updateSingleAabb(body.co.get());
}

// Whether the rigidbody's fields are as last given to Bullet.
bool SettingsCurrent(const Body& body) {
  const Rigidbody& r = *body.rigidbody;
  return body.settingsApplied &&
         SameSettings({r.mass, r.drag, r.angularDrag, r.isKinematic, r.useGravity, r.constraints},
                      body.applied);
}

}  // namespace

void PhysicsWorld::OnFixedStep() {
  Flush();
  SyncBeforeStep();
  SyncJoints();
  const auto t0 = std::chrono::steady_clock::now();
  bt_->world.stepSimulation(static_cast<btScalar>(Time::kFixedStep), 0);
  bulletStepTime_ += std::chrono::steady_clock::now() - t0;
  ++steps_;
  SyncAfterStep();
  contacts_->Update(bt_->dispatcher);
}

void PhysicsWorld::SyncBeforeStep() {
  bool reattach = false;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Body& body = *bodies_[i];
    // A collider switched between solid and trigger belongs to another body now.
    for (Collider* c : body.colliders) {
      if (c && c->isTrigger != body.trigger) reattach = true;
    }
    if (body.rigidbody && !body.trigger && body.co && !SettingsCurrent(body)) ApplySettings(body);
    if (ShapeChanged(body)) BuildShape(body);
    if (!body.co || !body.inBullet) continue;
    if (body.object->layer() != body.layer) {
      body.layer = body.object->layer();
      RemoveFromBullet(body);
      AddToBullet(body);
    }
    Transform& t = body.object->transform;
    // Objects below a moving parent can move without their own transform changing.
    if (const uint64_t stamp = PoseStamp(*body.object); stamp != body.seenVersion) {
      const Vec3 p = t.position();
      const Quat q = t.rotation();
      const bool moved = Moved(p, body.seenPosition);
      const bool turned = Turned(q, body.seenRotation);
      if (moved || turned) {
        if (IsFinite(p) && IsFinite(q) && glm::all(glm::lessThan(glm::abs(p), Vec3(kMaxCoordinate)))) {
          // What did not change stays as Bullet has it.
          if (moved) body.seenPosition = p;
          if (turned) body.seenRotation = q;
          Teleport(bt_->world, body, body.seenPosition, body.seenRotation, false, !turned, !moved);
        } else {
          log::Dev("\"{}\" was moved to a position that is not a usable number; it stays put",
                   body.object->name);
          t.SetPositionAndRotation(body.seenPosition, body.seenRotation);
        }
      }
      body.seenVersion = PoseStamp(*body.object);
    }
    if (body.movePending) {
      // Kinematic: Bullet derives the push velocity from the old and new pose.
      const bool kinematic = body.kind == Body::Kind::Kinematic;
      const bool moved = Moved(body.movePosition, body.seenPosition);
      const bool turned = Turned(body.moveRotation, body.seenRotation);
      Teleport(bt_->world, body, body.movePosition, turned ? body.moveRotation : body.seenRotation,
               kinematic, !turned, !moved);
      if (!kinematic) {
        body.movePending = false;
        t.SetPositionAndRotation(body.movePosition, body.moveRotation);
        body.seenPosition = t.position();
        body.seenRotation = t.rotation();
        body.seenVersion = PoseStamp(*body.object);
      }
    }
    if (btRigidBody* rb = body.rb()) {
      body.preVelocity = FromBt(rb->getLinearVelocity());
      body.preAngularVelocity = FromBt(rb->getAngularVelocity());
    }
  }
  if (reattach) {
    std::vector<Collider*> moving;
    for (auto& body : bodies_) {
      for (Collider* c : body->colliders) {
        if (c && c->isTrigger != body->trigger) moving.push_back(c);
      }
    }
    for (Collider* c : moving) {
      Detach(*c);
      pendingColliders_.push_back(c);
    }
    flushNeeded_ = true;
    Flush();
  }
}

void PhysicsWorld::SyncAfterStep() {
  // Only rigidbodies can have moved: Bullet's own list of them skips the scenery,
  // and a sleeping body is passed over without looking at our side of it.
  // (Kinematic bodies never sleep.)
  btAlignedObjectArray<btRigidBody*>& moving = bt_->world.getNonStaticRigidBodies();
  for (int i = 0; i < moving.size(); ++i) {
    btRigidBody& rb = *moving[i];
    if (!rb.isActive()) continue;
    Body& body = *static_cast<Body*>(rb.getUserPointer());
    Transform& t = body.object->transform;
    if (body.kind == Body::Kind::Kinematic) {
      if (!body.movePending) continue;
      body.movePending = false;
      t.SetPositionAndRotation(body.movePosition, body.moveRotation);
    } else {
      const btTransform& tf = rb.getWorldTransform();
      if (!Sane(tf.getOrigin(), kMaxCoordinate) || !Sane(rb.getLinearVelocity(), 1e30f) ||
          !Sane(rb.getAngularVelocity(), 1e30f)) {
        log::Dev("body of \"{}\" left the usable range; it is put back and stopped",
                 body.object->name);
        Teleport(bt_->world, body, body.seenPosition, body.seenRotation, false);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        continue;
      }
      const btVector3 v = rb.getLinearVelocity();
      if (v.length2() > kMaxSpeed * kMaxSpeed) {
        log::Dev("body of \"{}\" is faster than {} m/s; slowed down", body.object->name, kMaxSpeed);
        rb.setLinearVelocity(v * (kMaxSpeed / v.length()));
      }
      Quat objRot = FromBt(tf.getRotation());
      Vec3 objPos = FromBt(tf.getOrigin());
      if (!body.plainFrame) {
        objRot = objRot * glm::conjugate(body.frameRotation);
        objPos -= objRot * body.frameOffset;
      }
      t.SetPositionAndRotation(objPos, objRot);
    }
    body.seenPosition = t.position();
    body.seenRotation = t.rotation();
    body.seenVersion = PoseStamp(*body.object);
  }
}

}  // namespace pursuit
