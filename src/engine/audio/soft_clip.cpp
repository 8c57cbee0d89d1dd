#include "engine/audio/soft_clip.h"

#include <cmath>

namespace pursuit {

float SoftClip(float x) {
  if (std::isnan(x)) return 0.f;
  const float a = std::fabs(x);
  if (a <= kSoftClipKnee) return x;
  constexpr float range = 1.f - kSoftClipKnee;
  // tanh has slope 1 at 0, so the curve joins the straight part without a kink.
  const float bent = kSoftClipKnee + range * std::tanh((a - kSoftClipKnee) / range);
  return std::copysign(bent, x);
}

}  // namespace pursuit
