#pragma once
// A triangle mesh for shapes that boxes cannot make. Meshes are for static
// scenery (or kinematic bodies): a moving, simulated body refuses them. Copies
// of a template share one mesh.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace pursuit {

struct CollisionMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

class MeshCollider : public Cloneable<MeshCollider, Collider> {
 public:
  std::shared_ptr<const CollisionMesh> mesh;
  ShapeKey shapeKey() const override { return {ShapeKind::Mesh, kVecZero, Vec4(0.f), mesh.get()}; }
};

}  // namespace pursuit
