#pragma once
// Draws a shared mesh with a material at its object's pose. Renderers with the
// same mesh and material are drawn together in one instanced draw.
#include <cstdint>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace pursuit {

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr meshIn, MaterialPtr materialIn) : mesh(std::move(meshIn)) {
    sharedMaterial = std::move(materialIn);
  }

  MeshPtr mesh;

  bool WorldBounds(Bounds& out) const override;
  RendererKind kind() const override { return RendererKind::Mesh; }
  // The object's world matrix. Most renderers stand still (tiles, props), so
  // the matrix and the world box are kept until the pose or the mesh changes.
  const Mat4& worldMatrix() const;

 private:
  // Never copied: a copy works its own pose out.
  struct PoseCache {
    PoseCache() = default;
    PoseCache(const PoseCache&) {}
    PoseCache& operator=(const PoseCache&) { return *this; }
    bool valid = false;
    uint64_t poseStamp = 0;
    const Mesh* mesh = nullptr;
    uint32_t meshVersion = 0;
    Mat4 model{1.f};
    Bounds bounds;
  };
  void RefreshPose() const;
  mutable PoseCache cache_;
};

}  // namespace pursuit
