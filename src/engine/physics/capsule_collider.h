#pragma once
// A capsule along one local axis. `height` is the whole length, end caps included.
#include "engine/physics/collider.h"

namespace pursuit {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
 public:
  Vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  ShapeKey shapeKey() const override {
    return {ShapeKind::Capsule, center,
            Vec4(radius, height, static_cast<float>(direction), 0.f), nullptr};
  }
};

}  // namespace pursuit
