#pragma once
// The developer's chosen powerup (the command line's --powerup): while this
// world service is present every run starts with that powerup carried, as if
// it had just been picked. It lives beside the scenes, so every restart of the
// session finds it.
#include "engine/core/system.h"

namespace pursuit {

class DeveloperPowerup : public WorldSystem {
 public:
  explicit DeveloperPowerup(int itemIndex) : index(itemIndex) {}
  int index = -1;  // powerup number; -1 hands nothing out
};

}  // namespace pursuit
