/*
 * Passes the object's position once, on enable, and hides the arrow on disable; without a manager
 * neither acts.
 */
#include "game/guide_arrow.h"

#include "engine/core/transform.h"
#include "game/game_manager.h"

namespace pursuit {

void GuideArrow::OnEnable() {
  if (GameManager* gm = GameManager::Instance()) gm->ShowArrow(transform().position());
}

void GuideArrow::OnDisable() {
  if (GameManager* gm = GameManager::Instance()) gm->HideArrow();
}

}  // namespace pursuit
