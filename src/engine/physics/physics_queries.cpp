// Ray, sphere-cast and overlap queries. The layer mask and the trigger switch are
// tested on the broadphase proxy before any narrowphase work, so static layers
// that a query leaves out (ground meshes) cost nothing.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace pursuit {
namespace {

struct QueryFilter {
  LayerMask mask;
  bool triggers;
  bool Accept(const btBroadphaseProxy* proxy) const {
    // The proxy's group is its layer bit: a body on layer 3 has group 8, which a mask of 10
    // (layers 1 and 3) accepts.
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    return triggers || (proxy->m_collisionFilterMask & kFlagTrigger) == 0;
  }
};

// Turns what Bullet hit into one of our colliders. The child index counts only for a compound,
// whose children must stand in the same order as `colliders`; for a single mesh the number is a
// triangle and must not be used as an index. May return null, so callers check.
Collider* ColliderAt(const btCollisionObject* co, int child) {
  const auto* body = static_cast<const Body*>(co->getUserPointer());
  if (!body || body->colliders.empty()) return nullptr;
  if (body->shape && body->shape->isCompound() && child >= 0 &&
      static_cast<size_t>(child) < body->colliders.size())
    return body->colliders[child];
  return body->colliders[0];
}

// Works in two modes: with `all` set it gathers hits and leaves `found` false, otherwise it keeps
// the nearest one.
struct RayCallback : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  btVector3 from, to;
  std::vector<RaycastHit>* all = nullptr;  // every hit, or only the nearest
  RaycastHit nearest;
  bool found = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = ColliderAt(r.m_collisionObject, child);
    // Returning the old fraction leaves the ray as long as it was, so this hit has no effect on
    // the search.
    if (!collider) return m_closestHitFraction;
    RaycastHit hit;
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    // Bullet may give the normal in the object's frame; then only the rotation is applied, as a
    // normal has no position.
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() *
                                                 r.m_hitNormalLocal;
    hit.normal = FromBt(n.normalized());
    hit.distance = r.m_hitFraction * (to - from).length();
    hit.collider = collider;
    if (all) {
      all->push_back(hit);
      return m_closestHitFraction;  // keep looking
    }
    // Shortens the ray to this hit. Bullet then reports only nearer ones, which is why `nearest`
    // can be overwritten without comparing distances.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    nearest = hit;
    found = true;
    return r.m_hitFraction;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  btVector3 from, to;
  RaycastHit nearest;
  bool found = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    // A sweep that starts inside a collider does not report it.
    if (r.m_hitFraction <= 0.f) return m_closestHitFraction;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = ColliderAt(r.m_hitCollisionObject, child);
    if (!collider) return m_closestHitFraction;
    const btVector3 n =
        normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite the field's name, Bullet gives this point in world space for a convex sweep, so it
    // is not transformed.
    nearest.point = FromBt(r.m_hitPointLocal);
    nearest.normal = FromBt(n.normalized());
    // This is how far the sphere's centre travels before touching, not the distance from the
    // origin to the hit point.
    nearest.distance = r.m_hitFraction * (to - from).length();
    nearest.collider = collider;
    m_closestHitFraction = r.m_hitFraction;
    found = true;
    return r.m_hitFraction;
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe = nullptr;
  std::vector<Collider*>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0.f) return 0;  // near, not touching
    // Bullet may hand over the probe as either side of the pair, so the other object and its child
    // index are picked together.
    const bool otherIs1 = w0->getCollisionObject() == probe;
    const btCollisionObject* other = otherIs1 ? w1->getCollisionObject() : w0->getCollisionObject();
    const int child = otherIs1 ? index1 : index0;
    if (Collider* c = ColliderAt(other, child)) out->push_back(c);
    return 0;
  }
};

bool CheckRay(Vec3 origin, Vec3 direction, float& maxDistance, const char* what) {
  // Only NaN is refused for the distance: an infinite one is valid and is cut to kMaxQueryDistance
  // below.
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
    log::Dev("{}: origin, direction or distance is not a number; nothing is hit", what);
    return false;
  }
  // A zero direction cannot be normalised. This case and a distance of zero or less count as a
  // plain miss, without a log line.
  if (glm::dot(direction, direction) < 1e-12f || maxDistance <= 0.f) return false;
  maxDistance = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
  return true;
}

// Layers with no more bodies than this are swept body by body (see SphereCast).
constexpr size_t kFewBodies = 8;

// Whether the segment a-b passes through the box lo-hi (slabs, edges included).
bool SegmentMeetsBox(const btVector3& a, const btVector3& b, const btVector3& lo,
                     const btVector3& hi) {
  // `enter` and `leave` bound the part of the segment, as fractions of its length, that lies
  // within all the slabs tested so far.
  float enter = 0.f, leave = 1.f;
  for (int i = 0; i < 3; ++i) {
    const float d = b[i] - a[i];
    // Parallel to this slab: dividing by `d` would be useless, so the segment either lies between
    // the planes throughout or misses the box.
    if (std::fabs(d) < 1e-12f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    // From 0 to 10 against a slab of 4 to 6 gives 0.4 and 0.6. Travelling the other way gives them
    // reversed, hence the swap.
    float t0 = (lo[i] - a[i]) / d, t1 = (hi[i] - a[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

void FillHit(RaycastHit& hit) {
  hit.rigidbody = Collider::BodyRigidbody(*hit.collider);
  hit.gameObject = hit.rigidbody ? &hit.rigidbody->gameObject() : &hit.collider->gameObject();
}

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
  // Cleared before any check, so that a miss never leaves an earlier result with the caller.
  hit = {};
  if (!CheckRay(origin, direction, maxDistance, "Raycast")) return false;
  // Brings components added or removed since the last step into Bullet before the search. Flush
  // does not itself look for moved transforms; SyncBeforeStep does.
  Flush();
  RayCallback cb;
  cb.filter = {mask, triggers == QueryTriggers::Collide};
  cb.from = ToBt(origin);
  // The direction is normalised so that hit fraction times segment length is a true distance,
  // whatever length the caller passed.
  cb.to = ToBt(origin + glm::normalize(direction) * maxDistance);
  bt_->world.rayTest(cb.from, cb.to, cb);
  if (!cb.found) return false;
  hit = cb.nearest;
  FillHit(hit);
  return true;
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                             float maxDistance, LayerMask mask, QueryTriggers triggers) {
  hits.clear();
  if (!CheckRay(origin, direction, maxDistance, "RaycastAll")) return 0;
  Flush();
  RayCallback cb;
  cb.filter = {mask, triggers == QueryTriggers::Collide};
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + glm::normalize(direction) * maxDistance);
  cb.all = &hits;
  bt_->world.rayTest(cb.from, cb.to, cb);
  for (RaycastHit& h : hits) FillHit(h);
  // Bullet reports hits in the order of its search, not by distance. Equal distances fall back to
  // the serial, which keeps the order repeatable.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->serial() < b.collider->serial();
  });
  return static_cast<int>(hits.size());
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
  hit = {};
  if (!CheckRay(origin, direction, maxDistance, "SphereCast")) return false;
  if (!std::isfinite(radius) || radius <= 0.f) {
    log::Dev("SphereCast: radius {} must be above zero; nothing is hit", radius);
    return false;
  }
  Flush();
  btSphereShape sphere(radius);
  SweepCallback cb;
  cb.filter = {mask, triggers == QueryTriggers::Collide};
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + glm::normalize(direction) * maxDistance);
  const btTransform from(btQuaternion::getIdentity(), cb.from);
  const btTransform to(btQuaternion::getIdentity(), cb.to);
  size_t listed = 0;
  for (int layer = 0; layer < 32; ++layer) {
    // Counts every body on the chosen layers, triggers included. Layers holding 3 and 4 bodies
    // make 7 and are swept directly; 3 and 6 make 9 and go through Bullet's tree.
    if (mask & LayerBit(layer)) listed += layerCount_[layer];
  }
  if (sweepFewDirectly && listed <= kFewBodies) {
    // What Bullet's search does for each body its tree walk finds, done for every
    // body on the layers asked for; the bounds test stands in for the tree.
    const btVector3 reach(radius, radius, radius);
    for (int layer = 0; layer < 32 && cb.m_closestHitFraction > 0.f; ++layer) {
      if (!(mask & LayerBit(layer))) continue;
      for (const Body* b = layerFirst_[layer]; b && cb.m_closestHitFraction > 0.f;
           b = b->layerNext) {
        btCollisionObject* co = b->co.get();
        btBroadphaseProxy* proxy = co->getBroadphaseHandle();
        // objectQuerySingle does not ask the filter, so the layer and trigger test has to be made
        // here.
        if (!proxy || !cb.needsCollision(proxy)) continue;
        // Growing the bounds by the radius lets the centre's path stand for the whole sphere. Near
        // a corner this can let a miss through, which the exact sweep then rejects.
        if (!SegmentMeetsBox(cb.from, cb.to, proxy->m_aabbMin - reach, proxy->m_aabbMax + reach))
          continue;
        // Every call shares `cb`, whose fraction shrinks with each hit, so the nearest body wins
        // whatever the list order.
        btCollisionWorld::objectQuerySingle(&sphere, from, to, co, co->getCollisionShape(),
                                            co->getWorldTransform(), cb, 0.f);
      }
    }
  } else {
    bt_->world.convexSweepTest(&sphere, from, to, cb);
  }
  if (!cb.found) return false;
  hit = cb.nearest;
  FillHit(hit);
  return true;
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                                LayerMask mask, QueryTriggers triggers) {
  results.clear();
  if (!IsFinite(center) || !std::isfinite(radius)) {
    log::Dev("OverlapSphere: centre or radius is not a number; nothing overlaps");
    return 0;
  }
  if (radius <= 0.f) return 0;
  Flush();
  btSphereShape sphere(radius);
  // The probe is never added to the world; its address is what tells the callback which side is
  // the query.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb;
  cb.filter = {mask, triggers == QueryTriggers::Collide};
  cb.probe = &probe;
  cb.out = &results;
  bt_->world.contactTest(&probe, cb);
  // One entry per collider, in serial order: stable from run to run.
  std::sort(results.begin(), results.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  // A collider can be pushed once per contact point, and `unique` drops only neighbours, so the
  // sort must come first: serials 7, 3, 7 become 3, 7, 7 and then 3, 7.
  results.erase(std::unique(results.begin(), results.end()), results.end());
  return static_cast<int>(results.size());
}

}  // namespace pursuit
