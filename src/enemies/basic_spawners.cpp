/*
 * Copies its three switches into the game manager on activation; without a manager it does
 * nothing.
 */
#include "enemies/basic_spawners.h"

#include "game/game_manager.h"

namespace pursuit {

void BasicSpawners::OnEnable() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->SetBasicSpawners(useBasicSpawners);
  gm->useCoinBasedItems = useCoinBasedItems;
  gm->useTimerReset = useTimerReset;
}

}  // namespace pursuit
