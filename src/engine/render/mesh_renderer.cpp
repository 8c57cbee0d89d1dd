#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace pursuit {

bool MeshRenderer::WorldBounds(Bounds& out) const {
  if (!mesh || !mesh->valid() || mesh->indices.empty()) return false;
  out = TransformBounds(mesh->bounds(), transform().localToWorld());
  return true;
}

}  // namespace pursuit
