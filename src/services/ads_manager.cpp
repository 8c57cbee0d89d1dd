/*
 * Decides when an interstitial is due from a stored count of started games and a loaded flag.
 */
#include "services/ads_manager.h"

#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "progress/pref_keys.h"

namespace pursuit {

AdsManager* AdsManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<AdsManager>() : nullptr;
}

// A manager that cannot claim the world's instance destroys itself; the one that can is kept
// across scene loads.
void AdsManager::Awake() {
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
}

bool AdsManager::InterstitialDue() const {
  return interstitialLoaded && Prefs::GetInt(pref::kMainosCounter) >= gamesPerInterstitial;
}

// Starts a new cycle: the count and the loaded flag must both build up again.
void AdsManager::ShowInterstitial() {
  if (!InterstitialDue()) return;
  Prefs::SetInt(pref::kMainosCounter, 0);
  interstitialLoaded = false;
}

void AdsManager::GameStarted() {
  Prefs::SetInt(pref::kMainosCounter, Prefs::GetInt(pref::kMainosCounter) + 1);
}

void AdsManager::RestartGameCount() { Prefs::SetInt(pref::kMainosCounter, 0); }

}  // namespace pursuit
