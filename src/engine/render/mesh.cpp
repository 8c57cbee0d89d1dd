/*
 * Holds the geometry checks, bounds and normals behind a mesh. The arrays are public and can be
 * edited freely, but validity, bounds and version move on just in Apply, so edits must end with
 * it. Normals are worked out separately and have to be recalculated before that call.
 */
#include "engine/render/mesh.h"

#include <atomic>

#include "engine/core/log.h"

namespace pursuit {
namespace {
// Atomic, so meshes made on different threads still get different ids.
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(gNextMeshId++) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      colors(other.colors),
      uvs(other.uvs),
      indices(other.indices),
      dynamic(other.dynamic),
      hasReach(other.hasReach),
      reach(other.reach),
      id_(gNextMeshId++),
      version_(other.version_),
      valid_(other.valid_),
      bounds_(other.bounds_) {}

bool Mesh::Apply() {
  ++version_;
  const size_t n = positions.size();
  auto badLength = [n](size_t len) { return len != 0 && len != n; };
  // Cleared first so that each early return leaves the mesh refused. The version has already moved
  // on by then.
  valid_ = false;
  if (badLength(normals.size()) || badLength(colors.size()) || badLength(uvs.size())) {
    log::Platform("mesh \"{}\": attribute arrays do not match its {} vertices", name, n);
    return false;
  }
  if (indices.size() % 3 != 0) {
    log::Platform("mesh \"{}\": {} indices is not whole triangles", name, indices.size());
    return false;
  }
  for (uint32_t i : indices) {
    if (i >= n) {
      log::Platform("mesh \"{}\": index {} past its {} vertices", name, i, n);
      return false;
    }
  }
  bounds_ = {};
  if (n > 0) {
    bounds_ = {positions[0], positions[0]};
    for (const Vec3& p : positions) bounds_.Encapsulate(p);
    if (hasReach) {
      bounds_.Encapsulate(reach.min);
      bounds_.Encapsulate(reach.max);
    }
  }
  valid_ = true;
  return true;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0.f));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Our front faces wind clockwise seen from outside, so this cross points out.
    const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // Vertices without a usable triangle sum to about zero; they point up instead of being divided
    // by zero.
    n = len > 1e-12f ? n / len : kVecUp;
  }
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  // With no vertices this succeeds, giving a valid empty mesh and a new version. Name, dynamic
  // flag and reach stay.
  Apply();
}

}  // namespace pursuit
