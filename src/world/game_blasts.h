#pragma once
// The game manager's explosions as the props and effects here set them off: the
// blast itself (pooled effect, sound, camera shake, wrecking what stands near)
// belongs to the game manager. The calls reach it once it offers them and do
// nothing while it does not, or while no game manager is in the scene.
#include "engine/core/math.h"
#include "game/game_manager.h"

namespace pursuit::blasts {

// A medium (size 0) or large (size above 0) explosion at `position`.
template <typename G = GameManager>
void Explode(int size, Vec3 position) {
  if constexpr (requires(G& g, int s, Vec3 p) { g.Explode(s, p); }) {
    if (G* gm = G::Instance()) gm->Explode(size, position);
  }
}

// A large explosion that also wrecks what stands within 20 units.
template <typename G = GameManager>
void WeakBomb(Vec3 position) {
  if constexpr (requires(G& g, Vec3 p) { g.WeakBomb(p); }) {
    if (G* gm = G::Instance()) gm->WeakBomb(position);
  }
}

// A run is under way: the game manager exists, has started and is not over.
inline bool RunInProgress() {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->isGameStarted() && !gm->isGameOver();
}

}  // namespace pursuit::blasts
