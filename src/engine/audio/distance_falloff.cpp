/*
 * Turns a distance into a gain by a straight line or an inverse curve, after forcing the limits to
 * finite, positive, ordered values.
 */
#include "engine/audio/distance_falloff.h"

#include <algorithm>
#include <cmath>

namespace pursuit {

float DistanceGain(AudioRolloff mode, float distance, float minDistance, float maxDistance) {
  if (!(distance > 0.f)) distance = 0.f;  // NaN and negatives count as "at the listener"
  const float lo = std::max(std::isfinite(minDistance) ? minDistance : 0.f, 1e-3f);
  const float hi = std::max(std::isfinite(maxDistance) ? maxDistance : lo, lo);
  if (distance <= lo) return 1.f;
  if (mode == AudioRolloff::Linear) {
    if (distance >= hi || hi <= lo) return 0.f;
    return 1.f - (distance - lo) / (hi - lo);
  }
  // With limits 10 and 100, distance 50 gives 0.2 and 500 stays at 0.1.
  return lo / std::min(distance, hi);
}

}  // namespace pursuit
