#pragma once
// Keeps an effect with the player's car: each frame the object takes the car's
// position (the car marker's while the car is exchanged between rounds), and
// its rotation too when `rotation` is set. Lasers, flames, blades and rings
// ride along this way.
#include "engine/core/component.h"

namespace pursuit {

class FollowPlayer : public Cloneable<FollowPlayer> {
 public:
  bool rotation = false;

  void OnEnable() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow();
};

}  // namespace pursuit
