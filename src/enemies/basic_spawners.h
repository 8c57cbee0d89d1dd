#pragma once
// A stage's switch for what the run has: pursuers at all, powerups from
// collected coins, and the timer reset of the rounds mode. It tells the game
// manager whenever it becomes active.
#include "engine/core/component.h"

namespace pursuit {

class BasicSpawners : public Cloneable<BasicSpawners> {
 public:
  bool useBasicSpawners = true;
  bool useCoinBasedItems = false;
  bool useTimerReset = false;

  void OnEnable() override;
};

}  // namespace pursuit
