// Building a body's Bullet shape and collision object from its colliders, and
// giving a rigidbody's fields to Bullet.
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace pursuit {

namespace {

// Our drag slows a body by drag x step each step; Bullet damps by (1 - d)^dt.
float DampingFor(float drag) {
  const auto dt = static_cast<float>(Time::kFixedStep);
  const float perStep = std::clamp(1.f - drag * dt, 0.f, 1.f);
  return std::clamp(1.f - std::pow(perStep, 1.f / dt), 0.f, 1.f);
}

float CheckedDrag(float drag, const char* what, const Body& body) {
  if (std::isfinite(drag) && drag >= 0.f) return drag;
  log::Dev("Rigidbody on \"{}\": {} {} is not a number at or above zero; using 0", body.object->name,
           what, drag);
  return 0.f;
}

// A collision object as Bullet constructs it, built in the storage of the body's
// spare one when that is of the same class: the same state as a new one (Bullet
// keeps velocities, sleep timers and island tags in it), without the allocation.
std::unique_ptr<btCollisionObject> NewRigidBody(Body& body,
                                                const btRigidBody::btRigidBodyConstructionInfo& info) {
  std::unique_ptr<btCollisionObject> spare = std::move(body.spareCo);
  if (btRigidBody* old = spare ? btRigidBody::upcast(spare.get()) : nullptr) {
    spare.release();
    std::destroy_at(old);
    return std::unique_ptr<btCollisionObject>(std::construct_at(old, info));
  }
  return std::make_unique<btRigidBody>(info);
}

std::unique_ptr<btCollisionObject> NewCollisionObject(Body& body) {
  std::unique_ptr<btCollisionObject> spare = std::move(body.spareCo);
  if (spare && !btRigidBody::upcast(spare.get())) {
    btCollisionObject* old = spare.release();
    std::destroy_at(old);
    return std::unique_ptr<btCollisionObject>(std::construct_at(old));
  }
  return std::make_unique<btCollisionObject>();
}

}  // namespace

void MakeSpare(Body& body) {
  Body spare;
  spare.spareCo = body.co ? std::move(body.co) : std::move(body.spareCo);
  spare.lastObject = body.object;
  spare.kept = body.object != nullptr;
  // The shapes and what they were built from, for ShapeFor.
  spare.shapes = std::move(body.shapes);
  spare.builtKeys = std::move(body.builtKeys);
  spare.builtScales = std::move(body.builtScales);
  spare.compound = std::move(body.compound);
  // Room only.
  spare.colliders = std::move(body.colliders);
  spare.colliders.clear();
  spare.builtOffsets = std::move(body.builtOffsets);
  spare.builtOffsets.clear();
  spare.builtRotations = std::move(body.builtRotations);
  spare.builtRotations.clear();
  spare.builtStamps = std::move(body.builtStamps);
  spare.builtStamps.clear();
  body = std::move(spare);
}

void PhysicsWorld::RetireShapes(Body& body) {
  retired_.clear();
  for (size_t i = 0; i < body.shapes.size(); ++i) {
    if (!body.shapes[i]) continue;
    RetiredShape& r = retired_.emplace_back();
    r.known = i < body.builtKeys.size() && i < body.builtScales.size();
    if (r.known) {
      r.key = body.builtKeys[i];
      r.scale = body.builtScales[i];
    }
    r.shape = std::move(body.shapes[i]);
  }
  body.shapes.clear();
}

std::unique_ptr<btCollisionShape> PhysicsWorld::ShapeFor(const Collider& collider, Vec3 scale) {
  // A box, sphere or capsule is made from its key and scale alone, and Bullet
  // never changes it after: the old one is the new one. A mesh's triangles may
  // have changed behind the same key, so it is built again.
  const ShapeKey key = collider.shapeKey();
  if (key.kind != ShapeKind::Mesh) {
    for (RetiredShape& r : retired_) {
      if (r.known && r.shape && r.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE &&
          SameKey(r.key, key) && SameBits(r.scale, scale))
        return std::move(r.shape);
    }
  }
  return MakeShape(collider, scale);
}

// The collider's frame in the body's frame, from local transforms only, so that
// the answer does not wobble as the body moves.
static void ColliderFrame(const Body& body, const Collider& c, Vec3& pos, Quat& rot) {
  Vec3 p = ColliderCenter(c);
  Quat q = kQuatIdentity;
  for (const GameObject* o = &c.gameObject(); o && o != body.object; o = o->parent()) {
    const Transform& t = o->transform;
    p = t.localPosition() + t.localRotation() * (t.localScale() * p);
    q = t.localRotation() * q;
  }
  pos = p * body.object->transform.lossyScale() - body.frameOffset;
  rot = q;
}

bool PhysicsWorld::ShapeChanged(Body& body) {
  if (!SameBits(body.builtScale, body.object->transform.lossyScale())) return true;
  const bool compound = body.rigidbody && !body.trigger;
  if (compound && !SameBits(body.builtCenterOfMass, body.rigidbody->centerOfMass)) return true;
  if (body.colliders.size() != body.builtKeys.size()) return true;
  for (size_t i = 0; i < body.colliders.size(); ++i) {
    const Collider* c = body.colliders[i];
    if (!c || !SameKey(c->shapeKey(), body.builtKeys[i])) return true;
    if (compound && &c->gameObject() != body.object) {
      // Nothing between the collider and its body was written: same frame. (The
      // body object's own scale is builtScale, checked above.)
      const uint64_t stamp = ChainStamp(c->gameObject(), body.object);
      if (stamp == body.builtStamps[i]) continue;
      Vec3 pos;
      Quat rot;
      ColliderFrame(body, *c, pos, rot);
      if (!SameBits(pos, body.builtOffsets[i]) ||
          !SameBits(Vec3(rot.x, rot.y, rot.z), Vec3(body.builtRotations[i].x,
                                                    body.builtRotations[i].y,
                                                    body.builtRotations[i].z)) ||
          !SameBits(c->gameObject().transform.lossyScale(), body.builtScales[i]))
        return true;
      body.builtStamps[i] = stamp;  // written, but to the same frame
    }
  }
  return false;
}

void PhysicsWorld::BuildShape(Body& body) {
  RemoveFromBullet(body);
  body.dirty = false;
  const bool compound = body.rigidbody && !body.trigger;
  if (compound) {
    std::erase(body.colliders, nullptr);
    for (size_t i = 0; i < body.colliders.size(); ++i)
      body.colliders[i]->link_.child = static_cast<int32_t>(i);
  }
  // The old shapes go only after the collision object points at the new ones.
  RetireShapes(body);
  std::unique_ptr<btCollisionShape> oldCompound = std::move(body.compound);
  body.builtKeys.clear();
  body.builtOffsets.clear();
  body.builtRotations.clear();
  body.builtScales.clear();
  body.builtStamps.clear();
  body.shape = nullptr;

  const Vec3 scale = body.object->transform.lossyScale();
  body.builtScale = scale;
  body.frameRotation = kQuatIdentity;
  if (compound) {
    Rigidbody& r = *body.rigidbody;
    body.builtCenterOfMass = r.centerOfMass;
    const Vec3 com = IsFinite(r.centerOfMass) ? r.centerOfMass : kVecZero;
    body.frameOffset = com * scale;
    size_t made = 0;
    for (Collider* c : body.colliders) {
      Vec3 pos;
      Quat rot;
      ColliderFrame(body, *c, pos, rot);
      const Vec3 childScale = c->gameObject().transform.lossyScale();
      body.builtKeys.push_back(c->shapeKey());
      body.builtOffsets.push_back(pos);
      body.builtRotations.push_back(rot);
      body.builtScales.push_back(childScale);
      body.builtStamps.push_back(ChainStamp(c->gameObject(), body.object));
      std::unique_ptr<btCollisionShape> shape = ShapeFor(*c, childScale);
      if (shape && shape->isConcave() && !r.isKinematic) {
        log::Dev("MeshCollider on \"{}\": a triangle mesh cannot move with a simulated rigidbody; "
                 "the collider is left out", c->gameObject().name);
        shape.reset();
      }
      if (shape) ++made;
      body.shapes.push_back(std::move(shape));
    }
    const bool single = body.colliders.size() == 1 && made == 1 &&
                        SameBits(body.builtOffsets[0], kVecZero) &&
                        SameBits(body.builtRotations[0].w, 1.f);
    if (single) {
      body.shape = body.shapes[0].get();
    } else if (made == 0) {
      // A rigidbody without a usable collider still falls; it touches nothing.
      body.compound = std::make_unique<btEmptyShape>();
      body.shape = body.compound.get();
    } else {
      auto shape = std::make_unique<btCompoundShape>(body.colliders.size() > 8);
      for (size_t i = 0; i < body.colliders.size(); ++i) {
        // A refused collider keeps its place with an empty child, so that child
        // indices still name colliders.
        if (!body.shapes[i]) body.shapes[i] = std::make_unique<btEmptyShape>();
        const btTransform local(ToBt(body.builtRotations[i]), ToBt(body.builtOffsets[i]));
        shape->addChildShape(local, body.shapes[i].get());
      }
      body.compound = std::move(shape);
      body.shape = body.compound.get();
    }
    if (!body.co) {
      btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, body.shape, btVector3(1, 1, 1));
      body.co = NewRigidBody(body, info);
      btRigidBody* rb = body.rb();
      rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb->setUserPointer(&body);
    } else {
      body.co->setCollisionShape(body.shape);
    }
    body.settingsApplied = false;  // mass and inertia follow the new shape
    ApplySettings(body);
  } else {
    Collider& c = *body.colliders[0];
    body.builtKeys.push_back(c.shapeKey());
    body.builtOffsets.push_back(kVecZero);
    body.builtRotations.push_back(kQuatIdentity);
    body.builtScales.push_back(scale);
    body.builtStamps.push_back(0);
    body.frameOffset = ColliderCenter(c) * scale;
    std::unique_ptr<btCollisionShape> shape = ShapeFor(c, scale);
    body.shape = shape.get();
    body.shapes.push_back(std::move(shape));
    if (!body.shape) {
      body.co.reset();  // stays out of the world until its data is fixed
      retired_.clear();
      return;
    }
    if (!body.co) {
      body.co = NewCollisionObject(body);
      body.co->setUserPointer(&body);
    }
    body.co->setCollisionShape(body.shape);
    int flags = 0;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body.rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT
                            : btCollisionObject::CF_STATIC_OBJECT;
    body.co->setCollisionFlags(flags);
    body.co->forceActivationState(body.rigidbody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  }
  body.plainFrame = SameBits(body.frameOffset, kVecZero) && SameBits(body.frameRotation.w, 1.f);
  // Place it where its object is.
  const Transform& t = body.object->transform;
  Vec3 p = t.position();
  Quat q = t.rotation();
  if (!IsFinite(p) || !IsFinite(q)) {
    log::Dev("\"{}\" has a position or rotation that is not a number; its body starts at the origin",
             body.object->name);
    p = kVecZero;
    q = kQuatIdentity;
  }
  const btTransform tf(ToBt(q * body.frameRotation), ToBt(p + q * body.frameOffset));
  body.co->setWorldTransform(tf);
  body.co->setInterpolationWorldTransform(tf);
  body.seenVersion = PoseStamp(*body.object);
  body.seenPosition = p;
  body.seenRotation = q;
  // Adding computes the bounds. Refreshing them here as well would move the leaf in
  // the broadphase tree and find its pairs at once, in another order than the step
  // finds them: the solver would then take contacts in another order than a plain
  // Bullet world with the same bodies.
  // The solver takes only points that touch or overlap, not those still apart
  // inside the contact margin: fewer constraints in a pile-up, the same pushes.
  body.co->setContactProcessingThreshold(0.f);
  AddToBullet(body);
  if (!body.rigidbody) body.co->forceActivationState(ISLAND_SLEEPING);
  retired_.clear();
}

void PhysicsWorld::ApplySettings(Body& body) {
  Rigidbody& r = *body.rigidbody;
  btRigidBody& rb = *body.rb();
  const AppliedSettings want{r.mass,       r.drag,       r.angularDrag,
                             r.isKinematic, r.useGravity, r.constraints};
  if (body.settingsApplied && SameSettings(want, body.applied)) return;
  const bool first = !body.settingsApplied;
  const bool massChanged = first || !SameBits(want.mass, body.applied.mass);
  if (!want.isKinematic && massChanged) {
    if (std::isfinite(want.mass) && want.mass > 0.f) {
      body.validMass = want.mass;
    } else {
      log::Dev("Rigidbody on \"{}\": mass {} is not above zero; keeping {}", body.object->name,
               want.mass, body.validMass);
    }
  }
  const bool kindChanged = first || want.isKinematic != (body.kind == Body::Kind::Kinematic);
  const bool readd = body.inBullet && kindChanged;
  if (readd) RemoveFromBullet(body);
  body.kind = want.isKinematic ? Body::Kind::Kinematic : Body::Kind::Dynamic;
  if (want.isKinematic) {
    rb.setMassProps(0.f, btVector3(0, 0, 0));
    // Mass 0 marks a body static in Bullet; a kinematic one must stay in the moving list.
    rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    body.shape->calculateLocalInertia(body.validMass, inertia);
    if (body.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
      inertia = btVector3(1, 1, 1) * (body.validMass / 6.f);  // as a unit cube
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(body.validMass, inertia);
    rb.updateInertiaTensor();
    if (kindChanged) {
      rb.forceActivationState(ACTIVE_TAG);
      rb.activate(true);
    }
  }
  rb.setDamping(DampingFor(CheckedDrag(want.drag, "drag", body)),
                DampingFor(CheckedDrag(want.angularDrag, "angularDrag", body)));
  const bool gravity = want.useGravity && !want.isKinematic;
  rb.setGravity(btVector3(0.f, gravity ? kGravity : 0.f, 0.f));
  const RigidbodyConstraints k = want.constraints;
  const btVector3 linear(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
                         HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
                         HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f);
  const btVector3 angular(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
                          HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
                          HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f);
  rb.setLinearFactor(linear);
  rb.setAngularFactor(angular);
  rb.setLinearVelocity(rb.getLinearVelocity() * linear);
  rb.setAngularVelocity(rb.getAngularVelocity() * angular);
  body.applied = want;
  body.settingsApplied = true;
  if (readd) AddToBullet(body);
}

}  // namespace pursuit
