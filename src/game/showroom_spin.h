#pragma once
// Turns the player's car slowly on the spot while the car menu is up, so the
// chosen car can be seen from every side. The menus stop the game clock, so it
// turns by real time.
#include "engine/core/component.h"

namespace pursuit {

class ShowroomSpin : public Cloneable<ShowroomSpin> {
 public:
  float degreesPerSecond = 30.f;
  void Update() override;
};

}  // namespace pursuit
