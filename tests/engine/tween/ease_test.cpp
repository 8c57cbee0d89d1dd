// The easing curves against the published closed forms.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pursuit {
namespace {

// One row of expected results: the curve's value at t = 0.25, 0.5 and 0.75.
struct EaseSample {
  Ease ease;
  float at25, at50, at75;
};

// Values of the classic (t, b, c, d) equations with b = 0, c = 1, d = 1, Back
// overshoot 1.70158, Elastic period 0.3 (0.45 in-out).
const EaseSample kSamples[] = {
    {Ease::Linear, 0.2500000f, 0.5000000f, 0.7500000f},
    {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, 0.1464466f, 0.5000000f, 0.8535534f},
    {Ease::InQuad, 0.0625000f, 0.2500000f, 0.5625000f},
    {Ease::OutQuad, 0.4375000f, 0.7500000f, 0.9375000f},
    {Ease::InOutQuad, 0.1250000f, 0.5000000f, 0.8750000f},
    {Ease::InCubic, 0.0156250f, 0.1250000f, 0.4218750f},
    {Ease::OutCubic, 0.5781250f, 0.8750000f, 0.9843750f},
    {Ease::InOutCubic, 0.0625000f, 0.5000000f, 0.9375000f},
    {Ease::InQuart, 0.0039062f, 0.0625000f, 0.3164062f},
    {Ease::OutQuart, 0.6835938f, 0.9375000f, 0.9960938f},
    {Ease::InOutQuart, 0.0312500f, 0.5000000f, 0.9687500f},
    {Ease::InQuint, 0.0009766f, 0.0312500f, 0.2373047f},
    {Ease::OutQuint, 0.7626953f, 0.9687500f, 0.9990234f},
    {Ease::InOutQuint, 0.0156250f, 0.5000000f, 0.9843750f},
    {Ease::InExpo, 0.0055243f, 0.0312500f, 0.1767767f},
    {Ease::OutExpo, 0.8232233f, 0.9687500f, 0.9944757f},
    {Ease::InOutExpo, 0.0156250f, 0.5000000f, 0.9843750f},
    {Ease::InCirc, 0.0317542f, 0.1339746f, 0.3385622f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f, 0.9682458f},
    {Ease::InOutCirc, 0.0669873f, 0.5000000f, 0.9330127f},
    {Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::InOutBack, -0.0996818f, 0.5000000f, 1.0996818f},
    {Ease::InElastic, -0.0055243f, -0.0156250f, 0.0883883f},
    {Ease::OutElastic, 0.9116117f, 1.0156250f, 1.0055243f},
    {Ease::InOutElastic, 0.0119694f, 0.5000000f, 0.9880306f},
    {Ease::InBounce, 0.0273438f, 0.2343750f, 0.5273438f},
    {Ease::OutBounce, 0.4726562f, 0.7656250f, 0.9726562f},
    {Ease::InOutBounce, 0.1171875f, 0.5000000f, 0.8828125f},
};

// The two size checks work as a pair. The set drops duplicates, so its size shows that kEaseCount
// different curves appear; the array having that same length then rules out a repeated row. A new
// curve without a row here fails the test.
TEST(Ease, TableCoversEveryCurveOnce) {
  std::set<int> seen;
  for (const auto& s : kSamples) seen.insert(static_cast<int>(s.ease));
  EXPECT_EQ(seen.size(), static_cast<size_t>(kEaseCount));
  EXPECT_EQ(std::size(kSamples), static_cast<size_t>(kEaseCount));
}

// Casting 0 to kEaseCount - 1 to Ease relies on the enum values being contiguous from zero.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_NEAR(EvaluateEase(e, 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(e, 1.f), 1.f, 1e-6f);
  }
}

// The table carries seven decimals, so the 2e-6 tolerance leaves room for its rounding and for
// float error, and little else.
TEST(Ease, QuarterHalfAndThreeQuartersMatchTheClosedForms) {
  for (const auto& s : kSamples) {
    SCOPED_TRACE(std::string(EaseName(s.ease)));
    EXPECT_NEAR(EvaluateEase(s.ease, 0.25f), s.at25, 2e-6f);
    EXPECT_NEAR(EvaluateEase(s.ease, 0.50f), s.at50, 2e-6f);
    EXPECT_NEAR(EvaluateEase(s.ease, 0.75f), s.at75, 2e-6f);
  }
}

TEST(Ease, OutIsInMirrored) {
  // out(t) = 1 - in(1 - t) for every family, Back and Elastic included.
  for (int in = static_cast<int>(Ease::InSine); in < kEaseCount; in += 3) {
    const auto easeIn = static_cast<Ease>(in);
    const auto easeOut = static_cast<Ease>(in + 1);
    SCOPED_TRACE(std::string(EaseName(easeOut)));
    // Twenty-one points from 0 to 1 in steps of 0.05, both ends included, so the mirror is also
    // checked between the tabled quarters.
    for (int k = 0; k <= 20; ++k) {
      const float t = k / 20.f;
      EXPECT_NEAR(EvaluateEase(easeOut, t), 1.f - EvaluateEase(easeIn, 1.f - t), 1e-5f);
    }
  }
}

// The third member of each family is its InOut form. Its second half must be the first turned
// about (0.5, 0.5): InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75. At t = 0.5 the equation reads
// x = 1 - x, which forces the value 0.5.
TEST(Ease, InOutIsSymmetricAboutTheMiddle) {
  for (int in = static_cast<int>(Ease::InSine); in < kEaseCount; in += 3) {
    const auto inOut = static_cast<Ease>(in + 2);
    SCOPED_TRACE(std::string(EaseName(inOut)));
    for (int k = 0; k <= 20; ++k) {
      const float t = k / 20.f;
      EXPECT_NEAR(EvaluateEase(inOut, t), 1.f - EvaluateEase(inOut, 1.f - t), 1e-5f);
    }
  }
}

// The set collapses equal names, so two curves sharing a name leave it smaller than kEaseCount.
TEST(Ease, NamesAreDistinct) {
  std::set<std::string> names;
  for (int i = 0; i < kEaseCount; ++i) names.insert(std::string(EaseName(static_cast<Ease>(i))));
  EXPECT_EQ(names.size(), static_cast<size_t>(kEaseCount));
}

}  // namespace
}  // namespace pursuit
