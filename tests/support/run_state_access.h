#pragma once
// Tests set a run's state up directly (a clock at 50 s, three wrecks, a warp
// zone entered), which the game itself changes only through the game manager's
// operations.
#include "game/game_manager.h"

namespace pursuit {

struct RunStateAccess {
  static RunState& Of(GameManager& gm) { return gm.run_; }
};

inline RunState& EditRun(GameManager& gm) { return RunStateAccess::Of(gm); }

}  // namespace pursuit
