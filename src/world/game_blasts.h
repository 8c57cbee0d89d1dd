#pragma once
// The game manager's explosions as the props and effects here set them off: the
// blast itself (pooled effect, sound, camera shake, wrecking what stands near)
// belongs to the game manager. Nothing happens while no game manager is in the
// scene.
#include "engine/core/math.h"
#include "game/game_manager.h"

namespace pursuit::blasts {

// A medium (size 0) or large (size above 0) explosion at `position`.
inline void Explode(int size, Vec3 position) {
  if (GameManager* gm = GameManager::Instance()) gm->Explode(size, position);
}

// A large explosion that also wrecks what stands within 20 units.
inline void WeakBomb(Vec3 position) {
  if (GameManager* gm = GameManager::Instance()) gm->WeakBomb(position);
}

// A run is under way: the game manager exists, has started and is not over.
inline bool RunInProgress() {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->isGameStarted() && !gm->isGameOver();
}

}  // namespace pursuit::blasts
