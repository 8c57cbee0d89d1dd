#include "services/ads_manager.h"

#include "engine/core/world.h"
#include "engine/store/prefs.h"

namespace pursuit {

AdsManager* AdsManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<AdsManager>() : nullptr;
}

void AdsManager::Awake() {
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
}

bool AdsManager::InterstitialDue() const {
  return interstitialLoaded && Prefs::GetInt("mainosCounter") >= gamesPerInterstitial;
}

void AdsManager::ShowInterstitial() {
  if (!InterstitialDue()) return;
  Prefs::SetInt("mainosCounter", 0);
  interstitialLoaded = false;
}

void AdsManager::GameStarted() { Prefs::SetInt("mainosCounter", Prefs::GetInt("mainosCounter") + 1); }

void AdsManager::RestartGameCount() { Prefs::SetInt("mainosCounter", 0); }

}  // namespace pursuit
