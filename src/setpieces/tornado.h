#pragma once
// The wandering tornado: it shows up 55 s after its stage piece wakes, 90 units
// to the right of the car, drifts towards it at a slow 4 units a second for 11 s
// and then turns away; every 41 s it comes again. It threatens a car that stops or
// turns back. What it does to cars is up to the pieces of its template.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class Tornado : public Cloneable<Tornado> {
 public:
  static constexpr Vec3 kHidden{0.f, -999.f, 0.f};
  static constexpr float kAppearSide = 90.f;
  static constexpr float kLeaveDistance = 999.f;

  float lifespan = 11.f;
  float stormRate = 41.f;
  float hiddenDelay = 55.f;
  float speed = 4.f;
  float slowness = 0.64f;
  float radius = 5.f;
  float power = -3.f;
  ObjectRef target;
  bool hidden = true;
  bool goAway = false;
  float endTime = 0.f;
  float nextTime = 0.f;
  Vec3 curVel{0.f};
  int appearances = 0;

  void Start() override;
  void Update() override;
  // Draws what stands within `radius` in (a negative power pulls).
  void FixedUpdate() override;
  void RemapRefs(RefRemap& remap) override { remap(target); }

 private:
  float Now() const;
  void Appear();
};

}  // namespace pursuit
