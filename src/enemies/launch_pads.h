#pragma once
// The launch loops: a waypoint loop that, driven once within its time, starts
// the aircraft parked beside it (ignition, a short wait, lift-off). A pad
// launches once.
#include <vector>

#include "enemies/waypoint.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class AircraftCtrl;
class HelicopterCtrl;
class MiniplaneCtrl;
class StagePopulate;

class LaunchPad : public Component {
 public:
  std::vector<Ref<Waypoint>> waypoints;
  bool allDone = false;
  int wayPointsDone = 0, loopsDone = 0;

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 protected:
  virtual AircraftCtrl* aircraft() const = 0;
  virtual float launchWait() const = 0;
  virtual void Solved() {}
};

class Helipad : public Cloneable<Helipad, LaunchPad> {
 public:
  Ref<HelicopterCtrl> heliCtrl;
  Ref<StagePopulate> stagePopulate;
  void RemapRefs(RefRemap& remap) override;

 protected:
  AircraftCtrl* aircraft() const override;
  float launchWait() const override { return 1.3f; }
  void Solved() override;
};

class Miniplanepad : public Cloneable<Miniplanepad, LaunchPad> {
 public:
  Ref<MiniplaneCtrl> miniplaneCtrl;
  void RemapRefs(RefRemap& remap) override;

 protected:
  AircraftCtrl* aircraft() const override;
  float launchWait() const override { return 0.9f; }
};

}  // namespace pursuit
