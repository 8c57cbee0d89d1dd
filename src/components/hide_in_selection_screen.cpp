/*
 * Awake hides the renderer; Update polls GameManager until the run has started, then shows the
 * renderer and removes this component, which ends the polling.
 */
#include "components/hide_in_selection_screen.h"

#include "engine/core/world.h"
#include "game/game_manager.h"

namespace pursuit {

void HideInSelectionScreen::Awake() {
  if (!myRend) myRend = GetComponent<Renderer>();
  if (!myRend) {
    world().Destroy(this);
    return;
  }
  Switchi(false);
}

void HideInSelectionScreen::Switchi(bool on) {
  if (Renderer* r = myRend.get()) r->SetEnabled(on);
}

void HideInSelectionScreen::Update() {
  const GameManager* gm = GameManager::Instance();
  // A missing GameManager counts as not started, so the part stays hidden.
  if (!gm || !gm->isGameStarted()) return;
  Switchi(true);
  world().Destroy(this);
}

}  // namespace pursuit
