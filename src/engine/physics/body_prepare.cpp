// Bodies made ahead for objects kept switched off until the chase needs them
// (pool copies, stage tiles): each waits among the spares for its own object,
// with the shapes, collision object and list room that its first build takes.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace pursuit {
namespace {

// Adds what BuildShape will look for: the collider's shape at its object's scale,
// under the key it is built from. A mesh is built again on every build, so only
// its place is kept.
void AddPreparedShape(Body& body, const Collider& c) {
  const Vec3 scale = c.gameObject().transform.lossyScale();
  const ShapeKey key = c.shapeKey();
  body.builtKeys.push_back(key);
  body.builtScales.push_back(scale);
  body.shapes.push_back(key.kind == ShapeKind::Mesh ? nullptr : MakeShape(c, scale));
}

}  // namespace

void PhysicsWorld::Prepare(GameObject& root) {
  if (root.activeInHierarchy()) return;  // its components are registered already
  // Under a rigidbody already in the world, solid colliders join its body when they come.
  PrepareBelow(root, NearestRigidbody(root.parent()) != nullptr, nullptr);
  ReserveForSpares();
  // Flush lists every collider below a rigidbody it builds, triggers too.
  root.GetComponentsInChildren(scratchColliders_, true);
  scratchColliders_.clear();
}

// carried: solid colliders here belong to a rigidbody above; carrier: that
// rigidbody's prepared body, or null when it needs nothing from us.
void PhysicsWorld::PrepareBelow(GameObject& object, bool carried, Body* carrier) {
  const bool done = std::any_of(spareBodies_.begin(), spareBodies_.end(),
                                [&](const auto& b) { return b->kept && b->lastObject == &object; });
  Rigidbody* rigidbody = nullptr;
  for (const auto& comp : object.components()) {
    auto* r = dynamic_cast<Rigidbody*>(comp.get());
    if (r && r->enabled() && !r->inWorld()) {
      rigidbody = r;
      break;
    }
  }
  if (rigidbody) {
    carried = true;
    carrier = done ? nullptr : &PreparedSpare(object, true);
  }
  for (const auto& comp : object.components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (!c || !c->enabled() || c->inWorld()) continue;
    if (!c->isTrigger && carried) {
      if (carrier) AddPreparedShape(*carrier, *c);
    } else if (!done) {
      // Static scenery, or a trigger riding on the rigidbody: a body of its own.
      AddPreparedShape(PreparedSpare(object, false), *c);
    }
  }
  // Switched-off parts too: a tile's late-run props, its optional decoration and
  // a set piece's hidden parts come on mid-chase with their tile already laid.
  for (GameObject* child : object.children()) PrepareBelow(*child, carried, carrier);
}

Body& PhysicsWorld::PreparedSpare(GameObject& object, bool simulated) {
  // A spare nobody waits for serves first; its old shapes are of no use here.
  std::unique_ptr<Body> body;
  for (size_t i = spareBodies_.size(); i-- > 0;) {
    if (spareBodies_[i]->kept) continue;
    body = TakeSpare(i);
    break;
  }
  if (body) {
    body->co.reset();
    body->compound.reset();
    body->shapes.clear();
    body->builtKeys.clear();
    body->builtScales.clear();
  } else {
    body = std::make_unique<Body>();
  }
  if (!body->spareFits(simulated)) {
    if (simulated) {
      // Rebuilt in place with the real shape and mass at the first build.
      const btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, nullptr,
                                                          btVector3(1, 1, 1));
      body->spareCo = std::make_unique<btRigidBody>(info);
    } else {
      body->spareCo = std::make_unique<btCollisionObject>();
    }
  }
  body->lastObject = &object;
  body->kept = true;
  spareBodies_.push_back(std::move(body));
  return *spareBodies_.back();
}

std::unique_ptr<Body> PhysicsWorld::TakeSpare(size_t index) {
  std::unique_ptr<Body> body = std::move(spareBodies_[index]);
  spareBodies_[index] = std::move(spareBodies_.back());
  spareBodies_.pop_back();
  return body;
}

void PhysicsWorld::ReserveForSpares() {
  // Every spare kept for an object may come back at once: room for all of them
  // in the body and registry lists, and for the largest body's build.
  size_t kept = 0, keptRigid = 0, keptColliders = 0, largest = 0;
  for (auto& spare : spareBodies_) {
    if (!spare->kept) continue;
    const size_t n = std::max<size_t>(spare->builtKeys.size(), 1);
    ++kept;
    keptRigid += spare->spareFits(/*simulated=*/true);
    keptColliders += n;
    largest = std::max(largest, n);
    spare->colliders.reserve(n);
    spare->builtKeys.reserve(n);
    spare->builtScales.reserve(n);
    spare->shapes.reserve(n);
    spare->builtOffsets.reserve(n);
    spare->builtRotations.reserve(n);
    spare->builtStamps.reserve(n);
  }
  bodies_.reserve(bodies_.size() + kept);
  colliders_.reserve(colliders_.size() + keptColliders);
  pendingColliders_.reserve(pendingColliders_.size() + keptColliders);
  rigidbodies_.reserve(rigidbodies_.size() + keptRigid);
  pendingRigidbodies_.reserve(pendingRigidbodies_.size() + keptRigid);
  scratchColliders_.reserve(largest);
  retired_.reserve(largest);
}

}  // namespace pursuit
