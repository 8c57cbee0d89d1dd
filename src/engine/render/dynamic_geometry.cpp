#include "engine/render/dynamic_geometry.h"

#include "engine/core/game_object.h"

namespace pursuit {
namespace {

struct RibbonStyle {
  float width;
  Color color;
};

// A ribbon through points; point(i) and style(i) describe point i. style is called
// once per point in rising order.
template <typename PointFn, typename StyleFn>
uint32_t AppendRibbon(int count, const ViewFacing& view, RenderFrame& frame, PointFn point,
                      StyleFn style) {
  if (count < 2) return 0;
  const auto base = static_cast<uint32_t>(frame.dynamicVertices.size());
  auto sideAt = [&](int i, Vec3 fallback) {
    const Vec3 p = point(i);
    const Vec3 prev = point(i > 0 ? i - 1 : i);
    const Vec3 next = point(i + 1 < count ? i + 1 : i);
    const Vec3 toEye = view.orthographic ? -view.forward : view.position - p;
    const Vec3 side = glm::cross(next - prev, toEye);
    const float len = glm::length(side);
    // Along the view or between two equal points the side is undefined.
    return len > 1e-6f ? side / len : fallback;
  };
  // Start from the first point where the side is defined, so a ribbon that begins
  // with repeated points still spreads across its path.
  Vec3 lastSide = view.right;
  for (int i = 0; i < count; ++i) {
    const Vec3 s = sideAt(i, Vec3(0.f));
    if (s != Vec3(0.f)) {
      lastSide = s;
      break;
    }
  }
  for (int i = 0; i < count; ++i) {
    const Vec3 p = point(i);
    const Vec3 side = sideAt(i, lastSide);
    lastSide = side;
    const RibbonStyle st = style(i);
    const Vec3 half = side * (st.width * 0.5f);
    const uint32_t rgba = st.color.ToRgba8();
    const float v = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.f;
    frame.dynamicVertices.push_back({p - half, rgba, {v, 0.f}});
    frame.dynamicVertices.push_back({p + half, rgba, {v, 1.f}});
  }
  for (int i = 0; i + 1 < count; ++i) {
    const uint32_t a = base + static_cast<uint32_t>(i) * 2;
    for (uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) frame.dynamicIndices.push_back(k);
  }
  return static_cast<uint32_t>(count - 1) * 6;
}

}  // namespace

uint32_t AppendLine(const LineRenderer& line, const ViewFacing& view, RenderFrame& frame) {
  const int n = line.positionCount();
  if (n < 2) return 0;
  const int count = line.loop ? n + 1 : n;
  const Mat4 m = line.useWorldSpace ? Mat4(1.f) : line.transform().localToWorld();
  auto point = [&](int i) { return Vec3(m * Vec4(line.GetPosition(i % n), 1.f)); };
  auto t = [&](int i) { return static_cast<float>(i) / static_cast<float>(count - 1); };
  return AppendRibbon(count, view, frame, point, [&](int i) {
    return RibbonStyle{line.WidthAt(t(i)), line.colorGradient.Evaluate(t(i))};
  });
}

uint32_t AppendTrail(const TrailRenderer& trail, const ViewFacing& view, RenderFrame& frame) {
  const auto& pts = trail.points();
  if (pts.empty()) return 0;
  // Head first: the object itself, then the recorded points from newest to oldest.
  const Vec3 head = trail.transform().position();
  // The newest point often is the head itself; leave it out rather than draw a
  // segment of no length.
  const size_t used =
      glm::distance(pts.back().position, head) < 1e-5f ? pts.size() - 1 : pts.size();
  const int count = static_cast<int>(used) + 1;
  auto point = [&](int i) { return i == 0 ? head : pts[used - static_cast<size_t>(i)].position; };
  // Width and colour follow the distance along the trail from the head.
  float total = 0.f;
  for (int i = 1; i < count; ++i) total += glm::distance(point(i - 1), point(i));
  if (total <= 1e-6f) return 0;
  float walked = 0.f;
  int walkedTo = 0;
  // Walks forward only: the ribbon asks for the points in rising order.
  auto t = [&](int i) {
    while (walkedTo < i) {
      walked += glm::distance(point(walkedTo), point(walkedTo + 1));
      ++walkedTo;
    }
    return walked / total;
  };
  return AppendRibbon(count, view, frame, point, [&](int i) {
    const float f = t(i);
    return RibbonStyle{trail.WidthAt(f), trail.colorGradient.Evaluate(f)};
  });
}

uint32_t AppendParticles(const ParticleSystem& ps, const ViewFacing& view, RenderFrame& frame) {
  const auto& particles = ps.particles();
  if (particles.empty()) return 0;
  const bool local = ps.simulationSpace == SimulationSpace::Local;
  const Mat4 m = local ? ps.transform().localToWorld() : Mat4(1.f);
  for (const Particle& p : particles) {
    const auto base = static_cast<uint32_t>(frame.dynamicVertices.size());
    const Vec3 c = Vec3(m * Vec4(p.position, 1.f));
    const float h = ps.ParticleSize(p) * 0.5f;
    const Vec3 r = view.right * h, u = view.up * h;
    const uint32_t rgba = ps.ParticleColor(p).ToRgba8();
    frame.dynamicVertices.push_back({c - r - u, rgba, {0.f, 0.f}});
    frame.dynamicVertices.push_back({c - r + u, rgba, {0.f, 1.f}});
    frame.dynamicVertices.push_back({c + r + u, rgba, {1.f, 1.f}});
    frame.dynamicVertices.push_back({c + r - u, rgba, {1.f, 0.f}});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) frame.dynamicIndices.push_back(base + k);
  }
  return static_cast<uint32_t>(particles.size()) * 6;
}

}  // namespace pursuit
