/*
 * Copies one ghost per grave spot into the world when the player's car enters, and a soul if there
 * is a template for it; `released` holds it to one release until OnEnable.
 */
#include "setpieces/ghost_graves.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"

namespace pursuit {

void GhostGraves::RemapRefs(RefRemap& remap) {
  remap(ghostTemplate);
  remap(soulTemplate);
}

void GhostGraves::OnEnable() { released = false; }

void GhostGraves::OnTriggerEnter(Collider& other) {
  if (released || !setpieces::IsPlayerCar(other)) return;
  const GameObject* ghost = ghostTemplate.get();
  // Checked before `released` is set, so a missing template does not use up the release.
  if (!ghost) return;
  released = true;
  log::Dev("GhostGraves: ghosts released");
  const Transform& t = transform();
  for (const Vec3& spot : graveSpots) {
    world().Instantiate(*ghost, t.TransformPoint(spot), t.rotation());
    if (GameManager* gm = GameManager::Instance()) gm->GhostBirth();
  }
  if (const GameObject* soul = soulTemplate.get()) {
    world().Instantiate(*soul, t.position(), t.rotation());
  }
}

}  // namespace pursuit
