#pragma once
// GPU copies of meshes, keyed by mesh id and uploaded again when a mesh's version
// changes. Copies not drawn for a while are freed, so meshes that are gone do not
// hold GPU memory for long.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace pursuit::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  uint32_t version = 0;
  uint64_t lastUsed = 0;
};

class MeshCache {
 public:
  // Frames a copy may go unused before it is freed.
  static constexpr uint64_t kKeepFrames = 300;

  MeshCache() = default;
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;
  ~MeshCache();

  // The mesh's VAO, with the instance attributes 4..7 reading `instanceBuffer`
  // (their offsets are set per draw). Null for an invalid mesh.
  const GpuMesh* Get(const Mesh& mesh, GLuint instanceBuffer, uint64_t frame);
  void Sweep(uint64_t frame);
  int uploads() const { return uploads_; }

 private:
  void Upload(const Mesh& mesh, GpuMesh& gpu);
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::vector<uint8_t> scratch_;
  int uploads_ = 0;
};

// Points the instance attributes (locations 4..7) of the bound VAO at model
// matrix `first` of the bound instance buffer.
void SetInstanceOffset(uint32_t first);

}  // namespace pursuit::gl
