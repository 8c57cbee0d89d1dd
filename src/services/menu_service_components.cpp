#include "services/menu_service_components.h"

#include "audio/sound_manager.h"
#include "boot/my_scene_loader.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "progress/pref_keys.h"
#include "services/gp_manager.h"

namespace pursuit {

// --- ScoreAutoSync -------------------------------------------------------------------------

void ScoreAutoSync::Start() {
  if (Prefs::HasKey(pref::kScoreAutoSyncDone)) return;
  // A sign-in still under way (a server) is waited for; its answer decides.
  StartRoutine(WaitForSignIn());
}

Routine ScoreAutoSync::WaitForSignIn() {
  for (;;) {
    GPManager* gp = GPManager::Instance();
    if (!gp || !gp->mWaitingForAuth) break;
    co_await NextFrame{};
  }
  GPManager* gp = GPManager::Instance();
  if (!gp || !gp->IsUserAuthenticated() || Prefs::HasKey(pref::kScoreAutoSyncDone)) co_return;
  Prefs::SetInt(pref::kScoreAutoSyncDone, 1);
  gp->StartScoreLoader();
}

// --- GoogleSignCheck ---------------------------------------------------------------------------

void GoogleSignCheck::Awake() {
  for (const ObjectRef& o : onlineStuff) SetActive(o, false);
}

void GoogleSignCheck::Update() {
  const GPManager* gp = GPManager::Instance();
  const bool online = gp && gp->IsUserAuthenticated();
  for (const ObjectRef& o : onlineStuff) {
    if (GameObject* go = o.get(); go && go->activeSelf() != online) go->SetActive(online);
  }
  for (const ObjectRef& o : offlineStuff) {
    if (GameObject* go = o.get(); go && go->activeSelf() == online) go->SetActive(!online);
  }
}

void GoogleSignCheck::RemapRefs(RefRemap& remap) {
  remap(onlineStuff);
  remap(offlineStuff);
}

// --- LbIconPlatform ------------------------------------------------------------------------------

void LbIconPlatform::Start() {
  Image* target = image ? image.get() : GetComponent<Image>();
  if (target) target->SetSprite(icons[1]);
}

void LbIconPlatform::RemapRefs(RefRemap& remap) { remap(image); }

// --- ButtonHelper
// ----------------------------------------------------------------------------------

void ButtonHelper::Goto(const std::string& scene) { MySceneLoader::LoadLevel(scene); }

void ButtonHelper::ShowLeaderboards() {
  if (SoundManager* s = SoundManager::Instance()) s->MenuClick();
  if (GPManager* gp = GPManager::Instance()) gp->GPShowLeaderboardUI();
}

void ButtonHelper::ShowLevelLeaderboard() {
  if (SoundManager* s = SoundManager::Instance()) s->MenuClick();
  if (GPManager* gp = GPManager::Instance()) gp->GPShowLevelLeaderboardUI();
}

}  // namespace pursuit
