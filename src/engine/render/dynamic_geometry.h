#pragma once
// Turns lines, trails and particles into world-space triangles facing a camera,
// appended to the frame's dynamic vertex and index arrays.
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/trail_renderer.h"

namespace pursuit {

struct ViewFacing {
  Vec3 position{0.f};
  Vec3 forward{0.f, 0.f, 1.f};
  Vec3 right{1.f, 0.f, 0.f};
  Vec3 up{0.f, 1.f, 0.f};
  bool orthographic = true;
};

// Each returns the number of indices appended (0 when there was nothing to draw).
uint32_t AppendLine(const LineRenderer& line, const ViewFacing& view, RenderFrame& frame);
uint32_t AppendTrail(const TrailRenderer& trail, const ViewFacing& view, RenderFrame& frame);
uint32_t AppendParticles(const ParticleSystem& particles, const ViewFacing& view,
                         RenderFrame& frame);

}  // namespace pursuit
