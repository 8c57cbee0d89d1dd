#pragma once
// Keeps a pursuer in the game manager's registry exactly while it is active:
// signed in when it becomes active, signed out (and any attack claim on it
// dropped) when it is deactivated, also when it goes back to its pool.
#include "engine/core/component.h"

namespace pursuit {

class TrackMyActivity : public Cloneable<TrackMyActivity> {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pursuit
