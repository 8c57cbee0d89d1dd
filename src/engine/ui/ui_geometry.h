#pragma once
// Rectangles and 2D affine maps of the interface. Layout works in canvas units
// with y up (as anchors and offsets are written); the last map of every
// element takes its local units to window pixels with y down.
#include <cmath>

#include "engine/core/math.h"

namespace pursuit {

struct UiRect {
  Vec2 min{0.f};
  Vec2 max{0.f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const UiRect&) const = default;
};

// p -> xAxis * p.x + yAxis * p.y + origin
struct Affine2 {
  Vec2 xAxis{1.f, 0.f};
  Vec2 yAxis{0.f, 1.f};
  Vec2 origin{0.f};

  Vec2 Apply(Vec2 p) const { return xAxis * p.x + yAxis * p.y + origin; }
  Vec2 ApplyVector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  // This map after `inner`: (this * inner)(p) = this(inner(p)).
  Affine2 operator*(const Affine2& inner) const {
    return {ApplyVector(inner.xAxis), ApplyVector(inner.yAxis), Apply(inner.origin)};
  }
  // False when the map squashes everything to a line (a zero scale).
  bool Invert(Affine2& out) const {
    const float det = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.f / det;
    out.xAxis = Vec2{yAxis.y, -xAxis.y} * inv;
    out.yAxis = Vec2{-yAxis.x, xAxis.x} * inv;
    out.origin = -(out.xAxis * origin.x + out.yAxis * origin.y);
    return true;
  }
  static Affine2 Translate(Vec2 t) { return {{1.f, 0.f}, {0.f, 1.f}, t}; }
  static Affine2 ScaleRotate(Vec2 scale, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {Vec2{c, s} * scale.x, Vec2{-s, c} * scale.y, Vec2{0.f}};
  }
};

}  // namespace pursuit
