/*
 * Compares the object's height with a fixed limit each frame until it has fallen.
 */
#include "world/destroy_fallen.h"

#include "engine/core/game_object.h"

namespace pursuit {

void DestroyFallen::Update() {
  if (fallen || transform().position().y >= kFallHeight) return;
  fallen = true;
  gameObject().SetActive(false);
}

}  // namespace pursuit
