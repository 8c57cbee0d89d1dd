/*
 * Draws a random look or placement for a prop in its creation or activation hook. Draws in Awake
 * happen once, while those in OnEnable are repeated at each activation. A missing renderer leaves
 * the prop as it was.
 */
#include "world/random_decoration.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/game_manager.h"

namespace pursuit {

void RandomPaint::OnEnable() {
  if (!rendi) rendi = GetComponent<Renderer>();
  Renderer* r = rendi.get();
  GameManager* gm = GameManager::Instance();
  if (!r || !gm) return;
  r->material().mainTexture = gm->getRandomPaint();
}

void RandomPaint::RemapRefs(RefRemap& remap) {
  remap(rendi);
  if (!rendi) rendi = GetComponent<Renderer>();
  if (Renderer* r = rendi.get()) r->material();
}

void RandomTex::Awake() {
  if (textures.empty()) {
    world().Destroy(this);
    return;
  }
  if (!rendi) rendi = GetComponent<Renderer>();
  // Relies on the integer Range leaving out its upper bound: three textures give 0, 1 or 2.
  const int i = world().random().Range(0, static_cast<int>(textures.size()));
  if (Renderer* r = rendi.get()) r->material().mainTexture = textures[static_cast<size_t>(i)];
}

void RandomMesh::Awake() {
  if (!meshFilter) meshFilter = GetComponent<MeshRenderer>();
  MeshRenderer* m = meshFilter.get();
  if (!m || meshes.empty()) return;
  m->mesh = meshes[static_cast<size_t>(world().random().Range(0, static_cast<int>(meshes.size())))];
}

void RandomRot::OnEnable() {
  Random& random = world().random();
  Transform& t = transform();
  const bool axes[3] = {x, y, z};
  const Vec3 unit[3] = {kVecRight, kVecUp, kVecForward};
  for (int i = 0; i < 3; ++i) {
    if (!axes[i]) continue;
    const Quat turn = glm::angleAxis(glm::radians(random.Range(min, max)), unit[i]);
    // A world turn multiplies on the left, an own-axis turn on the right. Either adds to the
    // current rotation, so turns build up over activations.
    if (worldspace) {
      t.SetRotation(turn * t.rotation());
    } else {
      t.SetLocalRotation(t.localRotation() * turn);
    }
  }
}

void PlaceOnCircle::Awake() {
  const float a = world().random().Range(0.f, 360.f);
  // A unit vector in the xz plane keeps the prop at origo's height: 90 degrees with radius 90
  // lands at about origo + (0, 0, 90).
  const Vec3 dir{std::cos(glm::radians(a)), 0.f, std::sin(glm::radians(a))};
  transform().SetPosition(origo + dir * static_cast<float>(radius));
}

}  // namespace pursuit
