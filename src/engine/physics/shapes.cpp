// Bullet shapes from our collider components. Scale is baked into the shape's
// dimensions, so a shrunk car gets a shrunk box.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace pursuit {
namespace {

// Smallest half extent or radius a shape may get, so a collider scaled flat keeps some thickness.
constexpr float kMinExtent = 1e-4f;

// The mesh data Bullet reads lives as long as the shape that reads it.
struct MeshStorage {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};
// A separate base because bases are built in order and destroyed in reverse: listed first in
// OwnedMeshShape, it has the storage ready when Bullet's constructor reads the array, and frees it
// only after Bullet's shape is gone.
struct MeshHolder {
  std::unique_ptr<MeshStorage> storage;
};
class OwnedMeshShape : public MeshHolder, public btBvhTriangleMeshShape {
 public:
  explicit OwnedMeshShape(std::unique_ptr<MeshStorage> s)
      : MeshHolder{std::move(s)}, btBvhTriangleMeshShape(&storage->array, true) {}
};

// Drops the sign and applies the floor: -2 gives 2, and 0 gives 0.0001.
float Positive(float v) { return std::max(std::abs(v), kMinExtent); }

// Copies the mesh with scale applied and hands the copy to the returned shape. Null means no
// usable shape; callers must expect it.
std::unique_ptr<btCollisionShape> MakeMesh(const MeshCollider& c, Vec3 scale) {
  const std::string& name = c.gameObject().name;
  if (!c.mesh || c.mesh->indices.size() < 3) {
    log::Dev("MeshCollider on \"{}\": the mesh has no triangles; the collider is left out", name);
    return nullptr;
  }
  const CollisionMesh& m = *c.mesh;
  for (const Vec3& v : m.vertices) {
    if (!IsFinite(v)) {
      log::Dev("MeshCollider on \"{}\": a vertex is not a finite number; the collider is left out",
               name);
      return nullptr;
    }
  }
  auto storage = std::make_unique<MeshStorage>();
  storage->vertices.reserve(m.vertices.size() * 3);
  // All vertices are copied, even those only skipped triangles use, so the mesh's indices stay
  // valid unchanged.
  for (const Vec3& v : m.vertices) {
    const Vec3 s = v * scale;
    storage->vertices.insert(storage->vertices.end(), {s.x, s.y, s.z});
  }
  size_t skipped = 0;
  // One or two leftover indices at the end are ignored.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const uint32_t a = m.indices[i], b = m.indices[i + 1], d = m.indices[i + 2];
    if (a >= m.vertices.size() || b >= m.vertices.size() || d >= m.vertices.size()) {
      log::Dev("MeshCollider on \"{}\": triangle {} points past the vertex list; the collider is "
               "left out", name, i / 3);
      return nullptr;
    }
    const Vec3 pa = m.vertices[a] * scale, pb = m.vertices[b] * scale, pd = m.vertices[d] * scale;
    // The cross product's length is twice the triangle's area, measured after scaling. Two
    // perpendicular edges of 0.00001 give 1e-10 and are skipped, and a scale of zero on all axes
    // removes every triangle.
    if (glm::length(glm::cross(pb - pa, pd - pa)) < 1e-9f) {
      ++skipped;  // zero-area triangles only upset the contact normals
      continue;
    }
    storage->indices.insert(storage->indices.end(),
                            {static_cast<int>(a), static_cast<int>(b), static_cast<int>(d)});
  }
  if (storage->indices.empty()) {
    log::Dev("MeshCollider on \"{}\": every triangle has zero area; the collider is left out", name);
    return nullptr;
  }
  if (skipped > 0) log::Dev("MeshCollider on \"{}\": {} zero-area triangles skipped", name, skipped);
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(storage->indices.size() / 3);
  // Bullet keeps these pointers and does not copy the data, so neither vector may grow from here
  // on. Moving the unique_ptr below is fine, since the storage itself stays where it is on the
  // heap.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(storage->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(m.vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(storage->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  // The vertex data is declared as single precision, so btScalar must be float.
  part.m_vertexType = PHY_FLOAT;
  storage->array.addIndexedMesh(part, PHY_INTEGER);
  return std::make_unique<OwnedMeshShape>(std::move(storage));
}

}  // namespace

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A centre that is not finite falls back to the object's origin, whereas a bad size makes
// MakeShape leave the collider out.
Vec3 ColliderCenter(const Collider& collider) {
  const ShapeKey key = collider.shapeKey();
  return IsFinite(key.center) ? key.center : kVecZero;
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, Vec3 scale) {
  // Mirrored objects get the same shape as unmirrored ones; a scale that is not finite counts as 1
  // on all axes.
  scale = glm::abs(scale);
  if (!IsFinite(scale)) scale = kVecOne;
  const ShapeKey key = collider.shapeKey();
  if (!IsFinite(Vec3(key.dims)) || !std::isfinite(key.dims.w)) {
    log::Dev("collider on \"{}\": its size is not a finite number; the collider is left out",
             collider.gameObject().name);
    return nullptr;
  }
  switch (key.kind) {
    case ShapeKind::Box: {
      // The dims are full edge lengths and Bullet takes half extents: an edge of 2 at scale 3
      // gives 3.
      const Vec3 half = Vec3(key.dims) * scale * 0.5f;
      return std::make_unique<btBoxShape>(
          btVector3(Positive(half.x), Positive(half.y), Positive(half.z)));
    }
    case ShapeKind::Sphere: {
      // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
      // becomes 1.5.
      const float s = std::max(scale.x, std::max(scale.y, scale.z));
      return std::make_unique<btSphereShape>(Positive(key.dims.x * s));
    }
    case ShapeKind::Capsule: {
      // The dims hold radius, full height and axis index (0 = x, 1 = y, 2 = z). The height scales
      // along the axis, the radius by the larger of the other two. Radius 0.5 and height 2 on y at
      // scale (1, 3, 2) give radius 1 and a straight part of 6 - 2 = 4. A height below twice the
      // radius leaves 0, which is a sphere.
      const int axis = std::clamp(static_cast<int>(key.dims.z), 0, 2);
      const float along = scale[axis];
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float radius = Positive(key.dims.x * across);
      // Our height counts the end caps; Bullet's counts only the straight part.
      const float straight = std::max(std::abs(key.dims.y * along) - 2.f * radius, 0.f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
      return std::make_unique<btCapsuleShape>(radius, straight);
    }
    case ShapeKind::Mesh:
      // The cast relies on only MeshCollider reporting this kind. The triangles come from the
      // component itself, not from the key.
      return MakeMesh(static_cast<const MeshCollider&>(collider), scale);
  }
  return nullptr;
}

}  // namespace pursuit
