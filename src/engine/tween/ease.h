#pragma once
// Easing curves for tweens: how a tween's progress (0 at the start of a loop, 1 at
// its end) maps to the share of the change applied. These are the classic closed
// forms every animator knows by name, so scene content can pick "out-sine" or
// "in-out-quad" and get the familiar motion. Back and Elastic overshoot (values
// below 0 or above 1 in between); all of them start at 0 and end at 1.
#include <cstdint>
#include <string_view>

namespace pursuit {

// clang-format off
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased share of the change at progress t (normally 0..1).
float EvaluateEase(Ease ease, float t);
// "Linear", "InSine", ... for logs and test names.
std::string_view EaseName(Ease ease);

}  // namespace pursuit
