/*
 * Selects the stage and car, sets the Prefs flags that decide how the game scene opens, and then
 * loads that scene. The flags must be written before the load, as the scene reads them.
 */
#include "boot/quick_start.h"

#include "boot/my_scene_loader.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"

namespace pursuit {

void QuickStart::Start() {
  GeneralManager* general = GeneralManager::Instance();
  if (!general) {
    log::Platform("quick start: no progression manager, going through the menus");
    MySceneLoader::LoadLevel("game");
    return;
  }
  general->setCurrentStageIndex(stage);
  general->setCurrentCarIndex(car);
  general->CheckCurrentCarUnlockStatus();
  // Read back after the unlock check, which may have replaced a locked car with another one.
  if (general->getCurrentCarIndex() != car) {
    log::Platform("quick start: car {} is locked, driving {}", car, general->getCurrentCarName());
  }
  // The game scene starts the next run at once when a run has just ended.
  if (toMenus) {
    // The presence of this key marks a run that has just ended, so removing it makes the game open
    // at its title.
    Prefs::DeleteKey(pref::kFirstBootDone);
    Prefs::SetInt(pref::kCarsMenu, 0);
  } else {
    Prefs::SetInt(pref::kFirstBootDone, 1);
  }
  MySceneLoader::LoadLevel("game");
}

}  // namespace pursuit
