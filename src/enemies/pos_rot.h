#pragma once
// Spawn-point records: a place and a rotation, and for traffic also the
// direction the lane runs in.
#include "engine/core/math.h"

namespace pursuit {

struct PosRot {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
};

enum class TrafficDirection { left = 0, right = 1, up = 2, down = 3 };

struct PosRotDir {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  TrafficDirection direction = TrafficDirection::left;
};

}  // namespace pursuit
