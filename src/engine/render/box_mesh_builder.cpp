#include "engine/render/box_mesh_builder.h"

namespace pursuit {
namespace {

struct Face {
  Vec3 n, u;
};
// Outward normal and one edge direction per face; the other edge is cross(u, n),
// which makes the corners a, b, c, d wind clockwise seen from outside.
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {-1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}},
};

// The corner of a box on the side of each axis that `local` (every component
// -1 or +1) points to, numbered x, y, z as bits 0, 1, 2.
int CornerIndex(Vec3 local) {
  return (local.x > 0.f ? 1 : 0) | (local.y > 0.f ? 2 : 0) | (local.z > 0.f ? 4 : 0);
}

void AppendQuad(Mesh& mesh, const Vec3 corners[4], Vec3 normal, Color color, Vec4 uvRect) {
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  const Vec2 uv[4] = {
      {uvRect.x, uvRect.y}, {uvRect.x, uvRect.w}, {uvRect.z, uvRect.w}, {uvRect.z, uvRect.y}};
  for (int i = 0; i < 4; ++i) {
    mesh.positions.push_back(corners[i]);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
    mesh.uvs.push_back(uv[i]);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace

BoxMeshBuilder& BoxMeshBuilder::AddBox(const BoxPart& part) {
  parts_.push_back(part);
  return *this;
}

BoxMeshBuilder& BoxMeshBuilder::AddBox(Vec3 center, Vec3 size, Color color) {
  BoxPart part;
  part.center = center;
  part.size = size;
  part.color = color;
  return AddBox(part);
}

namespace {
void ReserveMesh(Mesh& mesh, size_t boxes) {
  const size_t vertices = boxes * BoxMeshBuilder::kVerticesPerBox;
  mesh.positions.reserve(vertices);
  mesh.normals.reserve(vertices);
  mesh.colors.reserve(vertices);
  mesh.uvs.reserve(vertices);
  mesh.indices.reserve(boxes * BoxMeshBuilder::kIndicesPerBox);
}
}  // namespace

void BoxMeshBuilder::Reserve(size_t boxes, Mesh* mesh) {
  parts_.reserve(boxes);
  if (mesh) ReserveMesh(*mesh, boxes);
}

void BoxMeshBuilder::BuildInto(Mesh& mesh) const {
  mesh.positions.clear();
  mesh.normals.clear();
  mesh.colors.clear();
  mesh.uvs.clear();
  mesh.indices.clear();
  // Every array at once to its full size, not doubling its way there.
  ReserveMesh(mesh, parts_.size());
  for (const BoxPart& part : parts_) {
    // A box has eight corners: turned once each and shared by its faces (debris
    // rebuilds its boxes every frame, so this loop is warm).
    const Vec3 e = glm::abs(part.size) * 0.5f;
    const glm::mat3 turn = glm::mat3_cast(part.rotation);
    const Vec3 ax = turn[0] * e.x, ay = turn[1] * e.y, az = turn[2] * e.z;
    Vec3 corner[8];
    for (int c = 0; c < 8; ++c) {
      corner[c] = part.center + (c & 1 ? ax : -ax) + (c & 2 ? ay : -ay) + (c & 4 ? az : -az);
    }
    for (const Face& f : kFaces) {
      const Vec3 v = glm::cross(f.u, f.n);
      const Vec3 signs[4][2] = {{-f.u, -v}, {-f.u, v}, {f.u, v}, {f.u, -v}};
      Vec3 corners[4];
      for (int i = 0; i < 4; ++i) corners[i] = corner[CornerIndex(f.n + signs[i][0] + signs[i][1])];
      AppendQuad(mesh, corners, glm::normalize(turn * f.n), part.color, part.uvRect);
    }
  }
  mesh.Apply();
}

MeshPtr BoxMeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  BuildInto(*mesh);
  return mesh;
}

MeshPtr MakeBoxMesh(Vec3 size, Color color) {
  return BoxMeshBuilder().AddBox(kVecZero, size, color).Build("Box");
}

MeshPtr MakeQuadMesh(Vec2 size, Color color) {
  auto mesh = std::make_shared<Mesh>("Quad");
  const Vec3 h{size.x * 0.5f, 0.f, size.y * 0.5f};
  const Vec3 corners[4] = {{-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z}};
  AppendQuad(*mesh, corners, kVecUp, color, {0.f, 0.f, 1.f, 1.f});
  mesh->Apply();
  return mesh;
}

}  // namespace pursuit
