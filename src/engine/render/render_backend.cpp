/*
 * Walks a finished frame and totals its draws, instances and triangles without drawing anything.
 * Each pass names slices of the shared batch and transparent arrays, so the tally goes pass by
 * pass, then adds what counts once per frame.
 */
#include "engine/render/render_backend.h"

namespace pursuit {

RenderStats CountFrame(const RenderFrame& frame) {
  RenderStats s;
  for (const CameraPass& pass : frame.passes) {
    for (uint32_t i = 0; i < pass.opaqueCount; ++i) {
      const MeshBatch& b = frame.batches[pass.firstOpaque + i];
      ++s.meshBatches;
      s.instances += static_cast<int>(b.instanceCount);
      s.triangles += static_cast<int>(b.instanceCount * b.mesh->triangleCount());
    }
    for (uint32_t i = 0; i < pass.transparentCount; ++i) {
      const TransparentItem& t = frame.transparent[pass.firstTransparent + i];
      ++s.transparentDraws;
      if (t.kind == TransparentKind::Mesh) {
        const MeshBatch& b = frame.batches[t.index];
        s.instances += static_cast<int>(b.instanceCount);
        s.triangles += static_cast<int>(b.instanceCount * b.mesh->triangleCount());
      } else {
        s.triangles += static_cast<int>(frame.dynamicRanges[t.index].indexCount / 3);
      }
    }
    // The blobs cost one draw per pass, however many there are: two passes with five blobs add 2
    // here.
    if (!frame.shadows.empty()) ++s.drawCalls;
  }
  s.shadowBlobs = static_cast<int>(frame.shadows.size());
  s.postPass = frame.post.enabled;
  if (frame.ui) s.uiDraws = static_cast<int>(frame.ui->batches.size());
  s.drawCalls += s.meshBatches + s.transparentDraws + s.uiDraws + (s.postPass ? 1 : 0);
  return s;
}

}  // namespace pursuit
