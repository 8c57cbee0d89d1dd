// Colour gradients for trails, lines and particle lifetimes.
#include "engine/render/gradient.h"

#include <gtest/gtest.h>

namespace pursuit {
namespace {

TEST(Gradient, BlendsBetweenKeysAndHoldsTheEnds) {
  Gradient g;
  EXPECT_EQ(g.Evaluate(0.3f), kWhite);  // no keys: plain white
  // Keys given out of order are sorted; alpha runs on its own keys.
  g.SetKeys({{kBlue, 1.f}, {kRed, 0.f}, {kGreen, 0.5f}}, {{1.f, 0.f}, {0.f, 1.f}});
  struct Case {
    float t;
    Color want;
  };
  for (const Case& c :
       {Case{-1.f, {1, 0, 0, 1}}, Case{0.f, {1, 0, 0, 1}}, Case{0.25f, {0.5f, 0.5f, 0, 0.75f}},
        Case{0.5f, {0, 1, 0, 0.5f}}, Case{1.f, {0, 0, 1, 0}}, Case{2.f, {0, 0, 1, 0}}}) {
    const Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.want.r, 1e-5f) << c.t;
    EXPECT_NEAR(got.g, c.want.g, 1e-5f) << c.t;
    EXPECT_NEAR(got.b, c.want.b, 1e-5f) << c.t;
    EXPECT_NEAR(got.a, c.want.a, 1e-5f) << c.t;
  }
}

TEST(Gradient, OneKeyChangesInPlaceAndAnIndexPastTheKeysIsIgnored) {
  Gradient g(kWhite, kBlue);
  g.SetColorKey(1, {kCyan, 1.f});
  g.SetColorKey(7, {kRed, 0.5f});
  ASSERT_EQ(g.colorKeys().size(), 2u);
  EXPECT_EQ(g.Evaluate(1.f).r, 0.f);
  EXPECT_EQ(g.Evaluate(1.f).g, 1.f);
  // Moving a key past another keeps them in time order.
  g.SetKeys({{kBlack, 0.f}, {kGreen, 0.5f}, {kBlue, 1.f}}, {});
  g.SetColorKey(0, {kRed, 0.75f});
  ASSERT_EQ(g.colorKeys().size(), 3u);
  EXPECT_EQ(g.colorKeys()[0].color, kGreen);
  EXPECT_EQ(g.Evaluate(0.75f), kRed);
  EXPECT_EQ(g.Evaluate(0.f), kGreen);
}

}  // namespace
}  // namespace pursuit
