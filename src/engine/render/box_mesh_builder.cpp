#include "engine/render/box_mesh_builder.h"

#include <array>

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

namespace {
// Each face's four corners, as CornerIndex numbers them, in AppendQuad's order.
struct FaceCorners {
  int corner[4];
};
std::array<FaceCorners, 6> MakeFaceCorners() {
  std::array<FaceCorners, 6> table{};
  for (int f = 0; f < 6; ++f) {
    const Face& face = kFaces[f];
    const Vec3 v = glm::cross(face.u, face.n);
    const Vec3 signs[4][2] = {{-face.u, -v}, {-face.u, v}, {face.u, v}, {face.u, -v}};
    for (int i = 0; i < 4; ++i) {
      table[f].corner[i] = CornerIndex(face.n + signs[i][0] + signs[i][1]);
    }
  }
  return table;
}
const std::array<FaceCorners, 6> kFaceCorners = MakeFaceCorners();
}  // namespace

void BoxMeshBuilder::BuildInto(Mesh& mesh) const {
  // Every array at once to its full size and written in place: debris rebuilds
  // its boxes every frame, so this loop is warm.
  const size_t vertices = parts_.size() * kVerticesPerBox;
  mesh.positions.resize(vertices);
  mesh.normals.resize(vertices);
  mesh.colors.resize(vertices);
  mesh.uvs.resize(vertices);
  mesh.indices.resize(parts_.size() * kIndicesPerBox);
  Vec3* position = mesh.positions.data();
  Vec3* normal = mesh.normals.data();
  Color* color = mesh.colors.data();
  Vec2* uv = mesh.uvs.data();
  uint32_t* index = mesh.indices.data();
  uint32_t base = 0;
  for (const BoxPart& part : parts_) {
    // A box has eight corners: turned once each and shared by its faces.
    const Vec3 e = glm::abs(part.size) * 0.5f;
    const glm::mat3 turn = glm::mat3_cast(part.rotation);
    const Vec3 ax = turn[0] * e.x, ay = turn[1] * e.y, az = turn[2] * e.z;
    Vec3 corner[8];
    for (int c = 0; c < 8; ++c) {
      corner[c] = part.center + (c & 1 ? ax : -ax) + (c & 2 ? ay : -ay) + (c & 4 ? az : -az);
    }
    const Vec3 axis[3] = {glm::normalize(turn[0]), glm::normalize(turn[1]),
                          glm::normalize(turn[2])};
    const Vec4 r = part.uvRect;
    const Vec2 faceUv[4] = {{r.x, r.y}, {r.x, r.w}, {r.z, r.w}, {r.z, r.y}};
    for (int f = 0; f < 6; ++f) {
      // Faces come in pairs along x, y and z: +axis, then -axis.
      const Vec3 n = f % 2 ? -axis[f / 2] : axis[f / 2];
      for (int i = 0; i < 4; ++i) {
        *position++ = corner[kFaceCorners[f].corner[i]];
        *normal++ = n;
        *color++ = part.color;
        *uv++ = faceUv[i];
      }
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) *index++ = base + i;
      base += 4;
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
