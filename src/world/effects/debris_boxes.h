#pragma once
// Chunks thrown out by a blast: small boxes that fly up and out, tumble, bounce
// once or twice on the ground and shrink away over `lifetime` seconds of game
// time. They are drawn as one mesh of this copy's own, rebuilt each frame in
// the object's space while it can be seen; each activation throws a fresh set.
// Draws come from a generator of the copy's own so the game's random stream is
// left alone. A copy gets its mesh and its room for `count` pieces when it is
// made, so a pooled copy's first blast in the middle of a chase allocates nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/color.h"
#include "engine/render/mesh_renderer.h"

namespace pursuit {

class DebrisBoxes : public Cloneable<DebrisBoxes> {
 public:
  // The renderer it draws through; empty: the object's first mesh renderer.
  Ref<MeshRenderer> meshRenderer;
  static constexpr int kMaxPieces = 64;

  int count = 10;
  float minSize = 0.25f, maxSize = 0.6f;
  float minSpeed = 4.f, maxSpeed = 10.f;  // outwards
  float minLift = 4.f, maxLift = 9.f;     // upwards
  float gravity = 22.f;
  float spin = 540.f;  // degrees per second, at most
  float lifetime = 1.4f;
  Color colorA{0.2f, 0.2f, 0.22f, 1.f};
  Color colorB{0.45f, 0.42f, 0.4f, 1.f};
  // Height of the ground below the object, in its own space.
  float groundY = 0.f;

  DebrisBoxes() = default;
  // Copies the settings (every public field) and makes the copy's own mesh.
  DebrisBoxes(const DebrisBoxes& other);

  int pieceCount() const { return static_cast<int>(pieces_.size()); }
  // Lowest and highest centre of the live pieces (for tests).
  float age() const { return age_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(meshRenderer); }

 private:
  struct Piece {
    Vec3 position{0.f}, velocity{0.f}, axis{0.f, 1.f, 0.f};
    float size = 0.3f, angle = 0.f, spinRate = 0.f;
    Color color = kWhite;
  };
  void Throw();
  void Rebuild();
  bool InSight() const;
  void MakeMesh();

  MeshPtr mesh_;
  BoxMeshBuilder builder_;
  std::vector<Piece> pieces_;
  Random rng_;
  bool seeded_ = false;
  float age_ = 0.f;
};

}  // namespace pursuit
