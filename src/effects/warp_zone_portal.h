#pragma once
// A portal into a warp zone: the player's car driving into it leaves the chase
// for the zone's arena.
#include "engine/core/component.h"

namespace pursuit {

class WarpZonePortal : public Cloneable<WarpZonePortal> {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace pursuit
