#pragma once
// A sway: a sign, lamp post or tree at rest that a car brushes tilts by `angle`
// each way about its forward and right axes (each way drawn at random) and
// swings back to rest over 0.36 s.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

class Heilunta : public Cloneable<Heilunta> {
 public:
  static constexpr float kSwingTime = 0.36f;
  float angle = 20.f;
  float speed = 4.f;
  bool swinging = false;
  float swingEnds = 0.f;
  Quat restRot{kQuatIdentity};

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace pursuit
