#pragma once
// Triangle mesh in memory, shared by every renderer that shows it. Game code fills
// the arrays and calls Apply(); the renderer uploads a mesh again whenever its
// version changes, so a dynamic mesh (skid marks) is simply rewritten and applied.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/color.h"

namespace pursuit {

class Mesh {
 public:
  explicit Mesh(std::string meshName = "Mesh");
  // A copy is a new mesh with its own id and the same content.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // empty: all up
  std::vector<Color> colors;      // empty: all white
  std::vector<Vec2> uvs;          // empty: all (0, 0)
  std::vector<uint32_t> indices;  // three per triangle
  // Rewritten often: the renderer keeps it in a buffer made for frequent uploads.
  bool dynamic = false;
  // A mesh rewritten from pieces that stay within a known box (a blast's debris)
  // may say so: its bounds then always hold that box, so it is culled by where it
  // can reach rather than by where it was last written, and its owner may leave
  // it unwritten while it is out of sight.
  bool hasReach = false;
  Bounds reach{};

  // Checks the arrays, recomputes the bounds and bumps the version. A mesh whose
  // arrays disagree in length or whose indices point past the vertices is refused
  // with a log line and draws nothing until a good Apply().
  bool Apply();
  // Smooth normals from the triangles (faces sharing a vertex are averaged).
  void RecalculateNormals();
  void Clear();

  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  bool valid() const { return valid_; }
  const Bounds& bounds() const { return bounds_; }
  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }

 private:
  uint64_t id_;
  uint32_t version_ = 0;
  bool valid_ = false;
  Bounds bounds_{};
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace pursuit
