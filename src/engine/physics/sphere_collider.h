#pragma once
// A sphere in the object's local space; the largest axis of the object's scale sets its size.
#include "engine/physics/collider.h"

namespace pursuit {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
 public:
  Vec3 center{0.f};
  float radius = 0.5f;
  ShapeKey shapeKey() const override {
    return {ShapeKind::Sphere, center, Vec4(radius, 0.f, 0.f, 0.f), nullptr};
  }
};

}  // namespace pursuit
