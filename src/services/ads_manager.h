#pragma once
// The advertising manager. This build shows no advertisements: the service
// keeps the calls the game makes, and counts the games between interstitials
// under "mainosCounter" as the game always has, but never has an advert loaded.
#include "engine/core/component.h"

namespace pursuit {

class AdsManager : public Cloneable<AdsManager> {
 public:
  static AdsManager* Instance();

  // Games between two interstitials.
  int gamesPerInterstitial = 3;

  void LoadInterstitial() { interstitialLoaded = false; }
  // True when an interstitial is loaded and enough games have passed.
  bool InterstitialDue() const;
  void ShowInterstitial();
  void RemoveBanner() {}
  void GameStarted();
  // A car was unlocked: the games between interstitials count from zero again.
  void RestartGameCount();

  bool interstitialLoaded = false;

  void Awake() override;
};

}  // namespace pursuit
