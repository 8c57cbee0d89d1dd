#pragma once
// The developer's early warp portals (the command line's --portals-from): while
// this world service is present the stage's portal spawner opens its first
// portal this many seconds into a run instead of its own start time, so a look
// at a warp zone does not wait half a minute of chase. It lives beside the
// scenes, so every restart of the session finds it.
#include "engine/core/system.h"

namespace pursuit {

class DeveloperPortals : public WorldSystem {
 public:
  explicit DeveloperPortals(int seconds) : startAt(seconds) {}
  int startAt = 0;  // seconds into a run before the first portal may open
};

}  // namespace pursuit
