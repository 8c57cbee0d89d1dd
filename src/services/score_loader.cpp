#include "services/score_loader.h"

#include <fmt/format.h>

#include "boot/my_scene_loader.h"
#include "engine/ui/text.h"
#include "progress/score_manager.h"
#include "services/gp_manager.h"

namespace pursuit {

namespace {

constexpr float kOfflineNoticeSeconds = 0.8f;

void Show(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->SetText(value);
}

}  // namespace

void ScoreLoader::Start() {
  Show(syncData, " ");
  if (!GPManager::Instance()) {
    Show(syncPhase, "Error");
    disabled_ = true;
    return;
  }
  Show(syncPhase, "Ready to connect.");
  std::string local;
  if (const ScoreManager* scores = ScoreManager::Instance()) {
    for (int i = 0; i < static_cast<int>(scores->statistiikka.size()); ++i) {
      local += fmt::format("{:g}\n", scores->getHighscore(i));
    }
  }
  Show(localValues, local);
}

void ScoreLoader::Update() {
  if (disabled_ || !following_) return;
  const GPManager* gp = GPManager::Instance();
  if (!gp) return;
  Show(syncPhase, gp->syncPhase);
  Show(syncData, gp->syncText);
  Show(lbValues, gp->rawScoreList);
  Show(lbUnformattedValues, gp->rawScoreUnformattedList);
}

void ScoreLoader::RemapRefs(RefRemap& remap) {
  remap(syncPhase);
  remap(syncData);
  remap(localValues);
  remap(lbValues);
  remap(lbUnformattedValues);
}

void ScoreLoader::LoginVanha() {
  if (GPManager* gp = GPManager::Instance()) gp->LoginVanhaTapa();
}

void ScoreLoader::LoginUusi() {
  if (GPManager* gp = GPManager::Instance()) gp->LoginVanhaTapaIlmanSavedii();
}

void ScoreLoader::StartSync() {
  GPManager* gp = GPManager::Instance();
  if (disabled_ || !gp) return;
  if (!gp->IsUserAuthenticated()) {
    Show(syncData, "GAME CENTER OFFLINE");
    InvokeRealtime("ClearOffline", kOfflineNoticeSeconds, [this] { Show(syncData, " "); });
    return;
  }
  gp->StartScoreLoader();
  following_ = true;
}

void ScoreLoader::Exit() {
  if (GPManager* gp = GPManager::Instance()) gp->StopScoreLoader();
  following_ = false;
  MySceneLoader::LoadLevel(exitScene);
}

}  // namespace pursuit
