#pragma once
// The few behaviours of the show-case scene.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace pursuit::app {

// Drives its object round an ellipse, facing the way it goes.
class DemoDriver : public Cloneable<DemoDriver> {
 public:
  float radiusX = 5.f;
  float radiusZ = 3.f;
  float lapSeconds = 6.f;
  float phase = 0.f;  // where on the lap it starts, 0..1
  void Update() override;
};

// Keeps the same stretch of ground in view whichever way the screen is turned:
// in portrait the view grows taller by the screen's height over width.
class DemoCameraFit : public Cloneable<DemoCameraFit> {
 public:
  float landscapeSize = 7.f;
  void LateUpdate() override;
};

// Counts the clicks of the demo button and shows the screen it runs on.
class DemoStatus : public Cloneable<DemoStatus> {
 public:
  Ref<Text> label;
  int clicks = 0;
  void Clicked() { ++clicks; }
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  int shownClicks_ = -1, shownW_ = -1, shownH_ = -1;
  bool shownPortrait_ = false;
};

}  // namespace pursuit::app
