/*
 * Ties registry membership to the enable and disable callbacks, looking the manager up each time
 * and doing nothing without one.
 */
#include "enemies/track_my_activity.h"

#include "game/game_manager.h"

namespace pursuit {

void TrackMyActivity::OnEnable() {
  if (GameManager* gm = GameManager::Instance()) gm->AddEnemy(gameObject());
}

void TrackMyActivity::OnDisable() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->RemoveEnemy(gameObject());
    gm->ReleaseEnemy(gameObject());
  }
}

}  // namespace pursuit
