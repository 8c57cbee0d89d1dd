/*
 * The base class polls its waypoints and runs the launch sequence, while each pad type supplies
 * the aircraft, the wait before lift-off and an optional Solved step.
 */
#include "enemies/launch_pads.h"

#include "enemies/aircraft.h"
#include "world/stage_populate.h"

namespace pursuit {

void LaunchPad::RemapRefs(RefRemap& remap) { remap(waypoints); }

void LaunchPad::Start() {
  allDone = false;
  wayPointsDone = 0;
  loopsDone = 0;
}

void LaunchPad::Update() {
  if (allDone || !AllVisited(waypoints)) return;
  // Set before anything else, because the waypoints are reset next and could be completed again.
  allDone = true;
  ++loopsDone;
  ResetAll(waypoints);
  Solved();
  if (AircraftCtrl* craft = aircraft()) {
    craft->Ignite();
    // The pad's timer: the aircraft may leave its parent at ignition.
    Ref<AircraftCtrl> launching = craft;
    // The reference is resolved again when the wait ends, so an aircraft that is gone by then is
    // skipped.
    Invoke("Fly", launchWait(), [launching] {
      if (AircraftCtrl* c = launching.get()) c->Fly();
    });
  }
}

void Helipad::RemapRefs(RefRemap& remap) {
  LaunchPad::RemapRefs(remap);
  remap(heliCtrl);
  remap(stagePopulate);
}

AircraftCtrl* Helipad::aircraft() const { return heliCtrl.get(); }

void Helipad::Solved() {
  if (StagePopulate* special = stagePopulate.get()) special->SpecialTileSolved();
}

void Miniplanepad::RemapRefs(RefRemap& remap) {
  LaunchPad::RemapRefs(remap);
  remap(miniplaneCtrl);
}

AircraftCtrl* Miniplanepad::aircraft() const { return miniplaneCtrl.get(); }

}  // namespace pursuit
