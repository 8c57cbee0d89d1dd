/*
 * Turns meshes into GPU buffers on demand. Get finds or creates the entry for a mesh id, has
 * Upload interleave and send the data when the version differs, stamps the entry with the frame
 * and leaves its VAO bound for drawing. Sweep later frees entries by that stamp. Instance matrices
 * live in a buffer the caller owns, and SetInstanceOffset aims the bound VAO at one batch's part
 * of it.
 */
#include "engine/render/gl/gl_mesh_cache.h"

#include <cstring>

namespace pursuit::gl {
namespace {

// Interleaved layout matching shader locations 0..3: 12 + 12 + 4 + 8 = 36 bytes.
struct GpuVertex {
  Vec3 position;
  Vec3 normal;
  uint32_t rgba;
  Vec2 uv;
};
static_assert(sizeof(GpuVertex) == 36);

// Does not reset the names, so the entry must be dropped afterwards.
void Free(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
}

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [id, m] : meshes_) Free(m);
}

// For `first` = 3 the base is 3 * 64 = 192, and column 2 is read from 192 + 2 * 16 = 224.
void SetInstanceOffset(uint32_t first) {
  const size_t base = static_cast<size_t>(first) * sizeof(Mat4);
  for (GLuint col = 0; col < 4; ++col) {
    glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<const void*>(base + col * sizeof(Vec4)));
  }
}

// The returned pointer holds until Sweep erases the entry; adding other meshes does not move map
// elements.
const GpuMesh* MeshCache::Get(const Mesh& mesh, GLuint instanceBuffer, uint64_t frame) {
  if (!mesh.valid()) return nullptr;
  auto [it, fresh] = meshes_.try_emplace(mesh.id());
  GpuMesh& gpu = it->second;
  if (fresh) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, uv)));
    // Attributes 0..3 have already captured the vertex buffer, so rebinding the target here does
    // not affect them.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint col = 0; col < 4; ++col) {
      glEnableVertexAttribArray(4 + col);
      glVertexAttribDivisor(4 + col, 1);
    }
    SetInstanceOffset(0);
    // At version 0 this wraps to the largest value, which still differs.
    gpu.version = mesh.version() - 1;  // forces the first upload
  } else {
    glBindVertexArray(gpu.vao);
  }
  if (gpu.version != mesh.version()) Upload(mesh, gpu);
  gpu.lastUsed = frame;
  return &gpu;
}

// Needs the mesh's VAO bound, because the index data goes to the element buffer recorded there.
// Normals, colours and uvs may be empty, but otherwise need an entry per position.
void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  const size_t n = mesh.positions.size();
  scratch_.resize(n * sizeof(GpuVertex));
  auto* out = reinterpret_cast<GpuVertex*>(scratch_.data());
  for (size_t i = 0; i < n; ++i) {
    out[i].position = mesh.positions[i];
    out[i].normal = mesh.normals.empty() ? kVecUp : mesh.normals[i];
    out[i].rgba = mesh.colors.empty() ? 0xffffffffu : mesh.colors[i].ToRgba8();
    out[i].uv = mesh.uvs.empty() ? Vec2(0.f) : mesh.uvs[i];
  }
  const GLenum usage = mesh.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4),
               mesh.indices.data(), usage);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu.version = mesh.version();
  ++uploads_;
}

// `frame` must not be behind a stamp, or the unsigned difference wraps and the entry looks
// ancient. An age of exactly kKeepFrames is still kept.
void MeshCache::Sweep(uint64_t frame) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame - it->second.lastUsed > kKeepFrames) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace pursuit::gl
