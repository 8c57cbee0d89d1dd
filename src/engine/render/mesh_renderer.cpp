/*
 * Caches the world matrix and box behind two const getters, which both refresh before reading. The
 * key is the object's pose stamp, the mesh pointer and the mesh version, so edited arrays count
 * after Mesh::Apply.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/pose_stamp.h"

namespace pursuit {

void MeshRenderer::RefreshPose() const {
  const uint64_t stamp = PoseStamp(gameObject());
  const Mesh* m = mesh.get();
  const uint32_t version = m ? m->version() : 0;
  if (cache_.valid && cache_.poseStamp == stamp && cache_.mesh == m &&
      cache_.meshVersion == version) {
    return;
  }
  cache_.valid = true;
  cache_.poseStamp = stamp;
  cache_.mesh = m;
  cache_.meshVersion = version;
  cache_.model = transform().localToWorld();
  // Without a mesh the old box stays, but WorldBounds returns false before reading it.
  if (m) cache_.bounds = TransformBounds(m->bounds(), cache_.model);
}

bool MeshRenderer::WorldBounds(Bounds& out) const {
  if (!mesh || !mesh->valid() || mesh->indices.empty()) return false;
  RefreshPose();
  out = cache_.bounds;
  return true;
}

const Mat4& MeshRenderer::worldMatrix() const {
  RefreshPose();
  return cache_.model;
}

}  // namespace pursuit
