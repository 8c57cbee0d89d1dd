#pragma once
// Starts a run at once on a chosen stage with a chosen car, past every menu:
// for the command line's --stage and --car, tests and benchmarks. A locked
// car falls back to the first car, as it would from the menus. With `toMenus`
// the game opens at its title instead, with that car and stage selected.
#include "engine/core/component.h"

namespace pursuit {

class QuickStart : public Cloneable<QuickStart> {
 public:
  int stage = 0;
  int car = 0;
  bool toMenus = false;
  void Start() override;
};

}  // namespace pursuit
