#pragma once
// A strip through a list of points, facing the camera, with a width and colour
// that vary from the first point (0) to the last (1): lasers, lightning, rings.
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace pursuit {

class LineRenderer : public Cloneable<LineRenderer, Renderer> {
 public:
  static constexpr int kMaxPositions = 1024;

  LineRenderer() { castShadows = false; }

  bool useWorldSpace = true;  // else the points are in the object's own space
  bool loop = false;          // joins the last point back to the first
  float startWidth = 1.f;
  float endWidth = 1.f;
  float widthMultiplier = 1.f;
  Gradient colorGradient;

  void SetColors(Color start, Color end) { colorGradient = Gradient(start, end); }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Counts outside 0..kMaxPositions are clamped; new points start at the origin.
  void SetPositionCount(int count);
  // An index outside the points is ignored with a development-log line.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& positions);
  // Point `index` in world space.
  Vec3 WorldPosition(int index) const;
  float WidthAt(float t) const {
    return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
  }

  bool WorldBounds(Bounds& out) const override;
  RendererKind kind() const override { return RendererKind::Line; }

 private:
  std::vector<Vec3> positions_;
};

}  // namespace pursuit
