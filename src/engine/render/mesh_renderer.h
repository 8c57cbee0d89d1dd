#pragma once
// Draws a shared mesh with a material at its object's pose. Renderers with the
// same mesh and material are drawn together in one instanced draw.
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
};

}  // namespace pursuit
