#include "engine/render/bounds.h"

#include <cmath>

namespace pursuit {

Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  // Centre moves with the matrix; the half-size grows by the absolute matrix.
  const Vec3 c = Vec3(m * Vec4(local.center(), 1.f));
  const Vec3 e = local.extents();
  Vec3 out{0.f};
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) out[row] += std::abs(m[col][row]) * e[col];
  }
  return {c - out, c + out};
}

}  // namespace pursuit
