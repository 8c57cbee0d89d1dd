// The baked font: glyphs, metrics, kerning, and the box font when the file is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "ui_test_font.h"

namespace pursuit {
namespace {

TEST(Font, BakesTheCharacterSetIntoOneAtlas) {
  const Font& font = TestFont();
  ASSERT_FALSE(font.fallback());
  // Every Latin-1 character the texts may use, and the symbols beyond it.
  for (uint32_t cp : {uint32_t{'A'}, uint32_t{'Z'}, uint32_t{'0'}, uint32_t{'!'}, uint32_t{':'}, 0x2Fu, 0x2Au, 0xD7u, 0xB0u, 0xC4u, 0x2192u, 0x2605u}) {
    EXPECT_TRUE(font.HasGlyph(cp)) << cp;
  }
  EXPECT_GE(font.glyphCount(), 200u);
  const UiImage& atlas = font.atlas();
  ASSERT_GT(atlas.width, 0);
  EXPECT_EQ(atlas.rgba.size(), static_cast<size_t>(atlas.width) * atlas.height * 4);
  EXPECT_GT(atlas.version, 0u);

  // A glyph's quad covers inked pixels; the white block is fully opaque.
  const auto alphaAt = [&](Vec2 uv) {
    const int x = static_cast<int>(uv.x * atlas.width), y = static_cast<int>(uv.y * atlas.height);
    return atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3];
  };
  EXPECT_EQ(alphaAt(font.whiteUv()), 255);
  const Glyph& box = font.glyph('#');
  int inked = 0;
  for (float u = box.uvMin.x; u < box.uvMax.x; u += 1.f / atlas.width)
    for (float v = box.uvMin.y; v < box.uvMax.y; v += 1.f / atlas.height) inked += alphaAt({u, v}) > 128;
  EXPECT_GT(inked, 20);
}

TEST(Font, MetricsFollowTheBakeSize) {
  const Font& font = TestFont();
  EXPECT_GT(font.ascent(), 0.5f * font.bakeSize());
  EXPECT_LT(font.descent(), 0.f);
  EXPECT_GT(font.lineHeight(), font.bakeSize());
  const Glyph& a = font.glyph('A');
  EXPECT_TRUE(a.visible);
  EXPECT_GT(a.advance, 0.5f * font.bakeSize());
  // Capitals stand on the baseline: their quad ends at about y = 0 (y down).
  EXPECT_NEAR(a.offsetMax.y, 0.f, 2.f);
  EXPECT_LT(a.offsetMin.y, -0.6f * font.bakeSize());
  EXPECT_FALSE(font.glyph(' ').visible);
  EXPECT_GT(font.glyph(' ').advance, 0.f);
}

TEST(Font, KernsPairsTheFontKerns) {
  const Font& font = TestFont();
  EXPECT_GT(font.kerningPairCount(), 100u);
  EXPECT_LT(font.Kerning('A', 'V'), -1.f);
  EXPECT_LT(font.Kerning('T', 'A'), -1.f);
  EXPECT_EQ(font.Kerning('H', 'H'), 0.f);
}

TEST(Font, UnknownCharactersDrawTheBox) {
  const Font& font = TestFont();
  const uint32_t hiragana = 0x3042;
  EXPECT_FALSE(font.HasGlyph(hiragana));
  const Glyph& g = font.glyph(hiragana);
  EXPECT_TRUE(g.visible);
  EXPECT_GT(g.advance, 0.f);
  EXPECT_GT(g.uvMax.x, g.uvMin.x);
}

TEST(Font, MissingFileGivesBoxesAndSaysSo) {
  std::vector<std::string> lines;
  log::SetSink([&](std::string_view channel, std::string_view line) {
    if (channel == "platform") lines.emplace_back(line);
  });
  auto font = Font::Load("/nonexistent/NoSuchFont.ttf", 32.f);
  auto notAFont = Font::Load("/proc/self/cmdline", 32.f);
  log::SetSink(nullptr);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->fallback());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("NoSuchFont.ttf"), std::string::npos);
  EXPECT_NE(lines[1].find("not a TrueType font"), std::string::npos);
  EXPECT_TRUE(notAFont->fallback());
  // Letters are boxes, spaces stay blank, and the lines still have a height.
  EXPECT_TRUE(font->glyph('A').visible);
  EXPECT_FALSE(font->glyph(' ').visible);
  EXPECT_GT(font->lineHeight(), 0.f);
  EXPECT_GT(font->atlas().width, 0);
}

}  // namespace
}  // namespace pursuit
