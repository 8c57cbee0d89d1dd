#pragma once
// A fading ribbon behind a moving object. The render system samples the object's
// position once per frame, after everything has moved: a new point whenever it has
// moved minVertexDistance from the last one, and points older than `time` seconds
// of game time drop off the tail. Width and colour run from the head (0) to the
// tail (1).
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace pursuit {

struct TrailPoint {
  Vec3 position{0.f};
  double time = 0.0;
};

class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
 public:
  static constexpr size_t kMaxPoints = 256;  // the oldest point goes beyond this

  TrailRenderer();
  TrailRenderer(const TrailRenderer& other);

  float time = 5.f;
  float minVertexDistance = 0.1f;
  float startWidth = 1.f;
  float endWidth = 0.f;
  float widthMultiplier = 1.f;
  Gradient colorGradient;
  // While off, no new points are added; the old ones still fade away.
  bool emitting = true;

  void Clear() {
    points_.clear();
    hasRecorded_ = false;
  }
  // Recorded points, oldest first; the object's current position is drawn as the head.
  const std::vector<TrailPoint>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  float WidthAt(float t) const {
    return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
  }

  // One frame of the trail at game time `now` with the head at `head`.
  void Sample(Vec3 head, double now);

  bool WorldBounds(Bounds& out) const override;
  RendererKind kind() const override { return RendererKind::Trail; }

 private:
  std::vector<TrailPoint> points_;
  // Where the last point was recorded, even once it has expired: an object
  // standing still adds nothing.
  Vec3 lastRecorded_{0.f};
  bool hasRecorded_ = false;
};

}  // namespace pursuit
