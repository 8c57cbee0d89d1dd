#pragma once
// Sets a car's size at once for the giant powerup: giant scale while it runs,
// normal size after.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pursuit {

class ScaleMe : public Cloneable<ScaleMe> {
 public:
  bool giant = false;
  Vec3 giantScale{2.6f};
  Vec3 shrinkScale{0.3f};
  float smoothTime = 0.2f;

  void DoScale(bool status);
};

}  // namespace pursuit
