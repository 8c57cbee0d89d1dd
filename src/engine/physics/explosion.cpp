// Explosion pushes: the nearest point of a body to the blast decides both how
// hard it is pushed and where the push acts.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/body.h"
#include "engine/physics/rigidbody.h"

namespace pursuit {
namespace {

// Nearest point of one convex shape (placed at `tf`) to `p`; `p` itself when inside.
btVector3 NearestOnShape(const btCollisionShape& shape, const btTransform& tf, const btVector3& p) {
  // Clamping works along the shape's own axes, so the point is taken into the shape's frame and
  // the answer goes back through `tf`.
  const btVector3 local = tf.invXform(p);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      // Half extents (1, 2, 1) and a local point (3, 0.5, 0) give (1, 0.5, 0). A point inside the
      // box is left unchanged.
      const btVector3 c(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                        std::clamp(local.z(), -h.z(), h.z()));
      return tf(c);
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      const btScalar len = local.length();
      // The inside test also keeps a point at the centre from dividing by a zero length. With
      // radius 2 and length 5 the point is scaled by 0.4, onto the surface.
      return len <= r ? p : tf(local * (r / len));
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      const int axis = cap.getUpAxis();
      btVector3 onAxis(0, 0, 0);
      // Half height covers the straight part without the round caps. Once the nearest point of
      // that core segment is known, the rest is the sphere case around it.
      onAxis[axis] = std::clamp(local[axis], -cap.getHalfHeight(), cap.getHalfHeight());
      const btVector3 d = local - onAxis;
      const btScalar len = d.length();
      return len <= cap.getRadius() ? p : tf(onAxis + d * (cap.getRadius() / len));
    }
    default: {
      // Anything else: the nearest point of its bounds.
      btVector3 lo, hi;
      shape.getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 c(std::clamp(local.x(), lo.x(), hi.x()), std::clamp(local.y(), lo.y(), hi.y()),
                        std::clamp(local.z(), lo.z(), hi.z()));
      return tf(c);
    }
  }
}

btVector3 NearestOnBody(const Body& body, const btVector3& p) {
  const btTransform& tf = body.co->getWorldTransform();
  if (!body.shape->isCompound()) return NearestOnShape(*body.shape, tf, p);
  const auto& compound = static_cast<const btCompoundShape&>(*body.shape);
  btVector3 best = tf.getOrigin();
  // Negative stands for no child measured yet, since a squared distance cannot be. If every child
  // is empty, the body's origin is returned.
  btScalar bestDist = -1;
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    const btCollisionShape& child = *compound.getChildShape(i);
    if (child.getShapeType() == EMPTY_SHAPE_PROXYTYPE) continue;
    const btVector3 q = NearestOnShape(child, tf * compound.getChildTransform(i), p);
    const btScalar d = (q - p).length2();
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = q;
    }
  }
  return best;
}

}  // namespace

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  Body* b = LiveBody();
  if (!b || b->kind != Body::Kind::Dynamic) return;
  if (!std::isfinite(force) || !IsFinite(position) || !std::isfinite(radius) ||
      !std::isfinite(upwardsModifier)) {
    log::Dev("Rigidbody on \"{}\": explosion with a value that is not a number; ignored",
             gameObject().name);
    return;
  }
  const btVector3 nearest = NearestOnBody(*b, ToBt(position));
  const float distance = (nearest - ToBt(position)).length();
  if (radius > 0.f && distance > radius) return;
  // Linear falloff: radius 10 and distance 4 leave 0.6 of the force. A radius of zero or less
  // means no range limit and full force at any distance.
  const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
  // The push comes from below the blast, so that it lifts what it hits.
  const Vec3 centre = position - kVecUp * upwardsModifier;
  Vec3 dir = FromBt(nearest) - centre;
  // A blast inside the body with no upward modifier has its centre on the nearest point, which
  // leaves no direction. The body's origin is tried next, then straight up, because normalising a
  // zero vector would give NaN.
  if (glm::dot(dir, dir) < 1e-12f) dir = FromBt(b->co->getWorldTransform().getOrigin()) - centre;
  if (glm::dot(dir, dir) < 1e-12f) dir = kVecUp;
  AddForceAtPosition(glm::normalize(dir) * (force * falloff), FromBt(nearest), mode);
}

}  // namespace pursuit
