#pragma once
// A box in the object's local space: the usual shape for cars, props and ground tiles.
#include "engine/physics/collider.h"

namespace pursuit {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
 public:
  Vec3 center{0.f};
  Vec3 size{1.f};
  ShapeKey shapeKey() const override { return {ShapeKind::Box, center, Vec4(size, 0.f), nullptr}; }
};

}  // namespace pursuit
