#pragma once
// Makes copies of one prop look different: a paint from the game manager's list,
// a texture or a mesh from the prop's own list, a turn about chosen axes, or a
// place on a circle. Every draw comes from the world's seeded generator, so the
// same seed dresses a stage the same way.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace pursuit {

// A paint from the game manager's list each time the prop appears.
class RandomPaint : public Cloneable<RandomPaint> {
 public:
  Ref<Renderer> rendi;  // empty: the one on this object
  void OnEnable() override;
  // A copy takes its own material as it is made, so the paint it gets each time it
  // is laid goes into a material already there and costs nothing mid-chase.
  void RemapRefs(RefRemap& remap) override;
};

// A texture from `textures` once, at creation; without any it removes itself.
class RandomTex : public Cloneable<RandomTex> {
 public:
  std::vector<TexturePtr> textures;
  Ref<Renderer> rendi;  // empty: the one on this object
  void Awake() override;
  void RemapRefs(RefRemap& remap) override { remap(rendi); }
};

// A mesh from `meshes` once, at creation.
class RandomMesh : public Cloneable<RandomMesh> {
 public:
  Ref<MeshRenderer> meshFilter;  // empty: the one on this object
  std::vector<MeshPtr> meshes;
  void Awake() override;
  void RemapRefs(RefRemap& remap) override { remap(meshFilter); }
};

// A turn by a uniform angle about each chosen axis, x then y then z, each time
// the prop appears; about the world's axes or the prop's own.
class RandomRot : public Cloneable<RandomRot> {
 public:
  bool x = false, y = true, z = false;
  float min = -1900.f, max = 1090.f;
  bool worldspace = false;
  void OnEnable() override;
};

// At creation: `radius` units from `origo` in a random horizontal direction.
class PlaceOnCircle : public Cloneable<PlaceOnCircle> {
 public:
  Vec3 origo{0.f};
  int radius = 90;
  void Awake() override;
};

}  // namespace pursuit
