/*
 * Turns tween progress into an eased share with a single stateless switch. The Quad to Quint
 * curves go through three shared power helpers, the Bounce curves are all built from one
 * falling-ball function, and the rest are written out in place. Progress is not clamped on entry,
 * so Linear hands an outside value straight back. The in-out curves split at 0.5, and their two
 * formulas have to agree there or the motion jumps.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace pursuit {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Back overshoot: about 10 % past the target.
constexpr float kBack = 1.70158f;
// Each half of InOutBack is scaled to half height, so it needs a larger constant to dip by about
// the same 10 % of the whole change.
constexpr float kBackInOut = kBack * 1.525f;
// Elastic: a period of 0.3 of the tween (0.45 for in-out), full amplitude.
constexpr float kElastic = 2.f * kPi / 3.f;
// The in-out branches multiply t by 20, so one swing takes 4.5 / 20 = 0.225 of the tween, which is
// 0.45 of its half.
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

// Four parabolas that meet at 1. Since n equals d * d, the first reaches 1 exactly at t = 1 / d;
// each later one is shifted to its own low point and raised. At t = 1.5 / d the second arc is at
// its lowest, 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1.f - std::pow(1.f - t, static_cast<float>(n)); }
// The factor 2^(n-1) makes the halves meet: for n = 2 and t = 0.5 the first form gives 2 * 0.25 =
// 0.5, as does the second.
float InOutPow(float t, int n) {
  const float p = static_cast<float>(n);
  return t < 0.5f ? std::pow(2.f, p - 1.f) * std::pow(t, p)
                  : 1.f - std::pow(-2.f * t + 2.f, p) / 2.f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly
      // 0.
      return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
      return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                      : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc:
      // The fmax keeps the root's argument from going negative when t lies outside 0..1, which
      // would give NaN.
      return 1.f - std::sqrt(std::fmax(0.f, 1.f - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::fmax(0.f, 1.f - (t - 1.f) * (t - 1.f)));
    case Ease::InOutCirc:
      return t < 0.5f
                 ? (1.f - std::sqrt(std::fmax(0.f, 1.f - 4.f * t * t))) / 2.f
                 : (std::sqrt(std::fmax(0.f, 1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f))) + 1.f) /
                       2.f;
    case Ease::InBack:
      return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.f * t;
        return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
      }
      const float u = 2.f * t - 2.f;
      return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) / 2.f;
    }
    case Ease::InElastic:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      // At t = 1 the sine's angle is -0.75 * kElastic, a quarter turn back, so the sine is -1 and
      // the curve arrives at 1.
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * kElastic) + 1.f;
    case Ease::InOutElastic:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) *
                          std::sin((20.f * t - 11.125f) * kElasticInOut)) /
                            2.f
                      : std::pow(2.f, -20.f * t + 10.f) *
                                std::sin((20.f * t - 11.125f) * kElasticInOut) / 2.f +
                            1.f;
    case Ease::InBounce:
      // OutBounce run backwards and upside down, so the small bounces come first.
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                      : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value that is none of the enumerators; it then moves linearly.
  return t;
}

// Names are found by position, so their order must follow the enum. Too few entries would still
// compile and leave empty names at the end.
std::string_view EaseName(Ease ease) {
  // clang-format off
  static constexpr std::array<std::string_view, kEaseCount> kNames = {
      "Linear",
      "InSine", "OutSine", "InOutSine",
      "InQuad", "OutQuad", "InOutQuad",
      "InCubic", "OutCubic", "InOutCubic",
      "InQuart", "OutQuart", "InOutQuart",
      "InQuint", "OutQuint", "InOutQuint",
      "InExpo", "OutExpo", "InOutExpo",
      "InCirc", "OutCirc", "InOutCirc",
      "InBack", "OutBack", "InOutBack",
      "InElastic", "OutElastic", "InOutElastic",
      "InBounce", "OutBounce", "InOutBounce",
  };
  // clang-format on
  const auto i = static_cast<size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}

}  // namespace pursuit
