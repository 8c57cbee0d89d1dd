#pragma once
// Builds meshes out of coloured boxes: the game's cars, pursuers and props are
// boxes of flat colour (or of one texel of a paint texture, through uvRect).
// Every face has its own four vertices so the shading stays flat.
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace pursuit {

struct BoxPart {
  Vec3 center{0.f};
  Vec3 size{1.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Color color = kWhite;
  // Texture area each face spans (u0, v0, u1, v1); a point picks one texel.
  Vec4 uvRect{0.f, 0.f, 1.f, 1.f};
};

class BoxMeshBuilder {
 public:
  static constexpr int kVerticesPerBox = 24;
  static constexpr int kIndicesPerBox = 36;

  BoxMeshBuilder& AddBox(const BoxPart& part);
  BoxMeshBuilder& AddBox(Vec3 center, Vec3 size, Color color);
  size_t boxCount() const { return parts_.size(); }
  void Clear() { parts_.clear(); }
  // Room for this many boxes, here and in `mesh` when given, so that building up
  // to that many into it allocates nothing.
  void Reserve(size_t boxes, Mesh* mesh = nullptr);

  // Writes every box into `mesh` (replacing its content) and applies it. The
  // mesh's arrays keep their room, so rebuilding a dynamic mesh each frame
  // allocates only when it has more boxes than ever before.
  void BuildInto(Mesh& mesh) const;
  MeshPtr Build(std::string name = "Boxes") const;

 private:
  std::vector<BoxPart> parts_;
};

// One box of `size` centred on the origin.
MeshPtr MakeBoxMesh(Vec3 size = kVecOne, Color color = kWhite);
// A flat square on the xz plane facing up (shadows, decals, ground patches).
MeshPtr MakeQuadMesh(Vec2 size = {1.f, 1.f}, Color color = kWhite);

}  // namespace pursuit
