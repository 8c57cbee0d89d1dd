#pragma once
// Builds the draw lists of one camera from the renderers it sees: opaque meshes
// grouped into one instanced batch per mesh and material, transparent meshes and
// lines, trails and particles sorted back to front, and shadow blobs.
#include <cstdint>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/render_frame.h"

namespace pursuit {

class Renderer;

struct VisibleRenderer {
  Renderer* renderer = nullptr;
  Bounds bounds;
  Mat4 model{1.f};  // the object's local-to-world pose
};

struct ShadowSettings {
  float groundHeight = 0.02f;
  float fadeHeight = 8.f;
  float strength = 0.45f;
};

class FrameBuilder {
 public:
  // Room for `renderers` seen in one pass before the lists must grow.
  void Reserve(size_t renderers) { opaque_.reserve(renderers); }
  // Appends one pass for `camera` over `visible[0..count)`.
  void AddPass(const Camera& camera, const VisibleRenderer* visible, size_t count,
               RenderFrame& frame);
  // Appends a blob for every shadow-casting mesh in the list that stands on the ground.
  void AddShadows(const VisibleRenderer* visible, size_t count, const ShadowSettings& settings,
                  RenderFrame& frame);

  static const Material& DefaultMeshMaterial();
  static const Material& DefaultEffectMaterial();

 private:
  struct OpaqueKey {
    const Material* material;
    const Mesh* mesh;
    uint32_t visibleIndex;
  };
  std::vector<OpaqueKey> opaque_;
};

}  // namespace pursuit
