/*
 * Small checks that run when a scene's objects wake, plus the choices of the exit screen. They
 * rely on managers and Prefs keys set up elsewhere in the boot chain.
 */
#include "boot/scene_guards.h"

#include "audio/sound_manager.h"
#include "boot/my_scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/pref_keys.h"
#include "services/ads_manager.h"

namespace pursuit {

void ConfirmExit::Quit() { world().Quit(); }

void ConfirmExit::Cancel() {
  log::Dev("cancel");
  MySceneLoader::LoadLevel("game");
}

void ConfirmExit::Update() {
  if (const Input* in = Input::current(); in && in->GetButtonDown("Cancel")) Cancel();
}

void EditorSceneCheck::Awake() {
  if (SoundManager::Instance() && AdsManager::Instance()) return;
  // The game manager's object is removed first, so that it does not go on running a game without
  // its managers while the splash scene loads.
  if (GameManager* gm = world().FindObjectOfType<GameManager>(true)) {
    world().Destroy(&gm->gameObject());
  }
  MySceneLoader::LoadLevel("splash");
}

void DontDestroy::Awake() { gameObject().DontDestroyOnLoad(); }

void FirstBootOnly::Awake() {
  // Only the key's presence counts, not its value. FirstBootSettings::Apply deletes it at the
  // splash, so the object stays until something sets the key again.
  if (Prefs::HasKey(pref::kFirstBootDone)) world().Destroy(&gameObject());
}

}  // namespace pursuit
