#pragma once
// Opens warp-zone portals around the car during a chase: the first one `startAt`
// seconds into the run, then one every `rate` seconds at `radius` from the car
// (or from what the pursuers chase instead, such as a decoy), each at a fresh
// bearing, five in the spawner's life. Nothing opens while the chase is halted
// (inside a warp zone, time stopped), and that time does not count.
//
// The portals are copies of `portalTemplate` made when the spawner starts; a
// portal time that finds every copy still open tries the same bearing again at
// the next one.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class PortalSpawner : public Cloneable<PortalSpawner> {
 public:
  ObjectRef portalTemplate;
  int pooledCount = 1;
  std::vector<ObjectRef> pooledObj;
  float rate = 6.f;
  float next = 0.f;
  int startAt = 5;
  float startTime = 5.f;
  int radius = 59;
  std::vector<int> rotations{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
  int x = 0;
  int maxPortalsPerRound = 5;
  int portalsSpawnedThisRound = 0;
  bool isObjAvailable = false;

  // Opens the next portal now, if a copy is free.
  void SpawnPortal();

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float Now() const;
};

}  // namespace pursuit
