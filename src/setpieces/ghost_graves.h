#pragma once
// The cemetery's graves: the player's car driving in among them lets the ghosts
// out, one from each grave spot, once per visit of the tile. The ghosts float
// after the car and hunt the pursuers on their own; each one counts towards
// the run's released ghosts. A lost soul may come out with them: it walks off
// on its own and the pursuers go after it instead of the car while it lasts.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class GhostGraves : public Cloneable<GhostGraves> {
 public:
  ObjectRef ghostTemplate;
  ObjectRef soulTemplate;        // may be empty
  std::vector<Vec3> graveSpots;  // local to this object, where each ghost rises
  bool released = false;

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
