// Pixel writes for repainting textures, and shared versus own materials.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace pursuit {
namespace {

TEST(Texture, PixelsReadBackWhatWasWrittenAndApplyMarksAChange) {
  Texture t(8, 40, kBlack);
  const uint32_t before = t.version();
  t.SetPixel(0, 32, {1.f, 0.5f, 0.f, 1.f});
  const Color c = t.GetPixel(0, 32);
  EXPECT_NEAR(c.r, 1.f, 1e-6f);
  EXPECT_NEAR(c.g, 0.5f, 1.f / 255.f);
  EXPECT_EQ(t.GetPixel(1, 32), kBlack);
  EXPECT_EQ(t.version(), before);  // nothing to upload until applied
  t.Apply();
  EXPECT_GT(t.version(), before);
  // Row 0 is the bottom: the bytes of (0, 32) sit 32 rows into the array.
  EXPECT_EQ(t.pixels()[32 * 8 * 4], 255);
}

TEST(Texture, OutsideWritesAreIgnoredAndReadsFollowTheWrapMode) {
  Texture t(4, 4, kBlack);
  t.SetPixel(0, 0, kRed);
  t.SetPixel(3, 3, kBlue);
  for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 99}, {-5, -5}}) t.SetPixel(x, y, kGreen);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_NE(t.GetPixel(x, y), kGreen);
  }
  t.wrapMode = WrapMode::Clamp;
  EXPECT_EQ(t.GetPixel(-3, -1), kRed);
  EXPECT_EQ(t.GetPixel(10, 10), kBlue);
  t.wrapMode = WrapMode::Repeat;
  EXPECT_EQ(t.GetPixel(-1, -1), kBlue);
  EXPECT_EQ(t.GetPixel(4, 8), kRed);
}

TEST(Texture, BadSizesGiveOnePixelAndCopiesMustMatch) {
  log::SetSink([](std::string_view, std::string_view) {});
  for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {Texture::kMaxSize + 1, 1}}) {
    Texture t(w, h);
    EXPECT_EQ(t.width(), 1);
    EXPECT_EQ(t.height(), 1);
    EXPECT_EQ(t.pixels().size(), 4u);
  }
  Texture src(4, 4, kRed), small(2, 2, kBlack), same(4, 4, kBlack);
  EXPECT_FALSE(small.CopyPixels(src));
  EXPECT_EQ(small.GetPixel(0, 0), kBlack);
  EXPECT_TRUE(same.CopyPixels(src));
  EXPECT_EQ(same.GetPixel(3, 3), kRed);
  log::SetSink(nullptr);
  // A copied texture is a texture of its own.
  Texture copy(src);
  EXPECT_NE(copy.id(), src.id());
  copy.SetPixel(0, 0, kBlue);
  EXPECT_EQ(src.GetPixel(0, 0), kRed);
}

}  // namespace
}  // namespace pursuit
