/*
 * Keeps the path behind a moving object as a list of timed points. Sample() drops points that are
 * too old before it may add one, so the tail goes on shrinking while emitting is off.
 * WorldBounds() spans what is left together with the current position.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace pursuit {

TrailRenderer::TrailRenderer() {
  castShadows = false;
  points_.reserve(kMaxPoints);
}

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Cloneable(other),
      time(other.time),
      minVertexDistance(other.minVertexDistance),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      widthMultiplier(other.widthMultiplier),
      colorGradient(other.colorGradient),
      emitting(other.emitting) {
  // A copy starts with no trail of its own behind it.
  points_.reserve(kMaxPoints);
}

void TrailRenderer::Sample(Vec3 head, double now) {
  const double maxAge = std::max(0.f, time);
  size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].time > maxAge) ++expired;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
  if (!emitting) return;
  // Distance is measured from the last recorded point, not from the last frame, so slow movement
  // adds up: at 0.04 per frame in a straight line with a 0.1 minimum, every third frame records.
  if (hasRecorded_ && glm::distance(lastRecorded_, head) < minVertexDistance) return;
  if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
  points_.push_back({head, now});
  lastRecorded_ = head;
  hasRecorded_ = true;
}

bool TrailRenderer::WorldBounds(Bounds& out) const {
  if (points_.empty()) return false;
  const Vec3 head = transform().position();
  out = {head, head};
  for (const TrailPoint& p : points_) out.Encapsulate(p.position);
  out.Expand(std::max(std::abs(startWidth), std::abs(endWidth)) * std::abs(widthMultiplier) * 0.5f);
  return true;
}

}  // namespace pursuit
