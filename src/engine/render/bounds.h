#pragma once
// Axis-aligned boxes for culling: a mesh's local extent and a renderer's world extent.
#include "engine/core/math.h"

namespace pursuit {

struct Bounds {
  Vec3 min{0.f};
  Vec3 max{0.f};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }

  static Bounds FromCenterSize(Vec3 center, Vec3 size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  void Encapsulate(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Expand(float amount) {
    min -= Vec3(amount);
    max += Vec3(amount);
  }
  bool Contains(Vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
  }
};

// The world box around `local` carried through the affine `m` (rotation, scale, move).
Bounds TransformBounds(const Bounds& local, const Mat4& m);

}  // namespace pursuit
