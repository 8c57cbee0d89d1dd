/*
 * Stores the points of a line and gives them out in world space, along with a box for culling.
 * Points are kept as they were set; useWorldSpace decides on reading whether the object's
 * transform is applied, so switching it reinterprets the same points.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace pursuit {

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<size_t>(std::clamp(count, 0, kMaxPositions)), kVecZero);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    log::Dev("LineRenderer on \"{}\": point {} outside its {} points", gameObject().name, index,
             positionCount());
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return kVecZero;
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) {
  // Points past the limit are dropped, so a list of 1100 keeps its first 1024.
  const size_t n = std::min(positions.size(), static_cast<size_t>(kMaxPositions));
  positions_.assign(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(n));
}

Vec3 LineRenderer::WorldPosition(int index) const {
  const Vec3 p = GetPosition(index);
  return useWorldSpace ? p : transform().TransformPoint(p);
}

bool LineRenderer::WorldBounds(Bounds& out) const {
  if (positions_.size() < 2) return false;
  const Mat4 m = useWorldSpace ? Mat4(1.f) : transform().localToWorld();
  const Vec3 first = Vec3(m * Vec4(positions_[0], 1.f));
  out = {first, first};
  for (const Vec3& p : positions_) out.Encapsulate(Vec3(m * Vec4(p, 1.f)));
  // Half the widest end, ignoring sign: widths 0.2 and 0.4 with multiplier 1 expand the box by
  // 0.2.
  out.Expand(std::max(std::abs(startWidth), std::abs(endWidth)) * std::abs(widthMultiplier) * 0.5f);
  return true;
}

}  // namespace pursuit
