// Measuring, wrapping and aligning texts with the real game font.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text_layout.h"
#include "ui_test_font.h"

namespace pursuit {
namespace {

// Checks text measuring, wrapping, alignment, tag colours and best fit against numbers worked out
// from the font's own metrics, so no pixel widths are written down. Glyph metrics are stored for
// the font's bake size, and multiplying by size / bakeSize() brings them to the size under test,
// as done here for one advance. Measuring tests call MeasureText() directly; most layout tests go
// through Laid, which parses the tags and lays out the resulting characters in a box, then look at
// line count, extent and glyph quads. Layout coordinates start at the box's top left with y down.
float Advance(uint32_t cp, float size) {
  return TestFont().glyph(cp).advance * size / TestFont().bakeSize();
}

struct Laid {
  TextLayout layout;
  RichText rich;
  // Parsing comes first because Build() works on the parsed characters, not on the source text.
  Laid(std::string_view text, TextSettings settings, Vec2 box) {
    rich.Parse(text);
    layout.Build(TestFont(), rich.chars(), settings, box);
  }
};

TEST(TextMeasure, WidthIsAdvancesPlusKerning) {
  const float size = 40.f;
  EXPECT_NEAR(MeasureText(TestFont(), "HH", size).x, 2 * Advance('H', size), 1e-3f);
  const float kern = TestFont().Kerning('A', 'V') * size / TestFont().bakeSize();
  // Makes sure the font really kerns this pair; with zero kerning the next check would pass even
  // if kerning were ignored.
  EXPECT_LT(kern, 0.f);
  EXPECT_NEAR(MeasureText(TestFont(), "AV", size).x, Advance('A', size) + Advance('V', size) + kern,
              1e-3f);
  // Sizes scale linearly; tags take no room; trailing spaces do not count.
  EXPECT_NEAR(MeasureText(TestFont(), "CARS: 12", 80.f).x, 2 * MeasureText(TestFont(), "CARS: 12", 40.f).x,
              1e-2f);
  EXPECT_NEAR(MeasureText(TestFont(), "<color=#FFEE00FF>NEW</color> RECORD", size).x,
              MeasureText(TestFont(), "NEW RECORD", size).x, 1e-3f);
  EXPECT_NEAR(MeasureText(TestFont(), "DIST   ", size).x, MeasureText(TestFont(), "DIST", size).x,
              1e-3f);
}

TEST(TextMeasure, LineBreaksStackLines) {
  const float size = 30.f;
  const float line = TestFont().lineHeight() * size / TestFont().bakeSize();
  const Vec2 one = MeasureText(TestFont(), "CAR CRASHED IN ROUND: 3", size);
  const Vec2 two = MeasureText(TestFont(), "CAR CRASHED IN ROUND: 3\nRECORD: 4", size);
  EXPECT_NEAR(one.y, line, 1e-3f);
  EXPECT_NEAR(two.y, 2 * line, 1e-3f);
  EXPECT_NEAR(two.x, one.x, 1e-3f);  // the widest line
  // The empty line in the middle takes full height, while an empty text has no height at all.
  EXPECT_NEAR(MeasureText(TestFont(), "A\n\nB", size).y, 3 * line, 1e-3f);
  EXPECT_EQ(MeasureText(TestFont(), "", size).y, 0.f);
}

struct WrapCase {
  const char* text;
  float widthInWords;  // box width as a multiple of the width of "WORD"
  int lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.text)) << ", box " << c.widthInWords << "x WORD";
}

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, BreaksWhereTheBoxEnds) {
  const WrapCase& c = GetParam();
  const float size = 32.f;
  const float word = MeasureText(TestFont(), "WORD", size).x;
  TextSettings settings;
  settings.fontSize = size;
  // Wrapping is left at its default, which has to be on here. The box is tall enough that only its
  // width matters.
  Laid laid(c.text, settings, {word * c.widthInWords, 1000.f});
  EXPECT_EQ(laid.layout.lineCount(), c.lines) << c.text;
  // No line is wider than the box, unless one word alone is.
  if (c.widthInWords >= 1.f) {
    EXPECT_LE(laid.layout.extent().x, word * c.widthInWords + 0.01f);
  }
}

// Widths in words keep the cases independent of the font's pixel sizes. At 2.5 the box takes two
// words and the space between them but not a third; at exactly 1.0 a word must still fit whole, so
// rounding may not split it.
INSTANTIATE_TEST_SUITE_P(
    Words, WrapCases,
    ::testing::Values(WrapCase{"WORD WORD WORD", 3.5f, 1},   // all fit
                      WrapCase{"WORD WORD WORD", 2.5f, 2},   // two, then one
                      WrapCase{"WORD WORD WORD", 1.2f, 3},   // one per line
                      WrapCase{"WORD WORD WORD", 1.0f, 3},   // exactly one word wide
                      WrapCase{"WORDWORD", 1.5f, 2},         // a long word breaks inside
                      WrapCase{"WORD\nWORD WORD", 2.5f, 2},  // explicit break, then they fit
                      WrapCase{"WORD  WORD", 1.2f, 2}));     // double space gives no empty line

TEST(TextLayout, WrappedLinesHoldTheRightWords) {
  const float size = 32.f;
  TextSettings settings;
  settings.fontSize = size;
  // One pixel more than "AB CD" needs, so rounding cannot push CD down, and far too little for EF.
  Laid laid("AB CD EF", settings, {MeasureText(TestFont(), "AB CD", size).x + 1.f, 500.f});
  ASSERT_EQ(laid.layout.lineCount(), 2);
  // Six letters drawn; the last two on the second line, starting at the left.
  const auto& g = laid.layout.glyphs();
  ASSERT_EQ(g.size(), 6u);
  // Glyph 3 is D and glyph 4 is E, since spaces make no quads. E has to start below D's bottom
  // edge, with 5 pixels of slack.
  EXPECT_GT(g[4].min.y, g[3].max.y - 5.f);
  EXPECT_LT(g[4].min.x, 5.f);
}

struct AlignCase {
  HAlign h;
  VAlign v;
  float left;  // where the text starts, as a fraction of the free width
  float top;   // same for height
};

void PrintTo(const AlignCase& c, std::ostream* os) {
  // Indexed by the enum values, so the order of the names must match HAlign and VAlign.
  const char* h[] = {"left", "centre", "right"};
  const char* v[] = {"top", "middle", "bottom"};
  *os << h[static_cast<int>(c.h)] << " " << v[static_cast<int>(c.v)];
}

class AlignCases : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignCases, PlacesTheBlockInTheBox) {
  const AlignCase& c = GetParam();
  TextSettings settings;
  settings.fontSize = 40.f;
  settings.hAlign = c.h;
  settings.vAlign = c.v;
  const Vec2 box{600.f, 300.f};
  Laid laid("HI", settings, box);
  const Vec2 extent = laid.layout.extent();
  const auto& g = laid.layout.glyphs();
  ASSERT_EQ(g.size(), 2u);
  const float scale = 40.f / TestFont().bakeSize();
  // A quad starts at the pen plus the glyph's own offset, so taking the scaled offset off gives
  // back the pen, and likewise the baseline in y. The baseline less the ascent is the top of the
  // block. For example, a 40 x 50 block centred in 600 x 300 would start at (280, 125).
  const float penX = g[0].min.x - TestFont().glyph('H').offsetMin.x * scale;
  EXPECT_NEAR(penX, (box.x - extent.x) * c.left, 0.01f);
  const float baseline = g[0].min.y - TestFont().glyph('H').offsetMin.y * scale;
  EXPECT_NEAR(baseline - TestFont().ascent() * scale, (box.y - extent.y) * c.top, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Align, AlignCases,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0.f, 0.f},
                                           AlignCase{HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
                                           AlignCase{HAlign::Right, VAlign::Bottom, 1.f, 1.f},
                                           AlignCase{HAlign::Right, VAlign::Top, 1.f, 0.f}));

TEST(TextLayout, CentredLinesCentreEachLine) {
  TextSettings settings;
  settings.fontSize = 30.f;
  settings.hAlign = HAlign::Center;
  Laid laid("WWWWWW\nI", settings, {400.f, 200.f});
  const auto& g = laid.layout.glyphs();
  ASSERT_EQ(g.size(), 7u);
  const float lineCentre = (g[0].min.x + g[5].max.x) * 0.5f;
  const float iCentre = (g[6].min.x + g[6].max.x) * 0.5f;
  // The loose 3 pixels are for side bearings: quads hug the ink, while lines are centred by their
  // advances.
  EXPECT_NEAR(lineCentre, 200.f, 3.f);
  EXPECT_NEAR(iCentre, 200.f, 3.f);
}

TEST(TextLayout, GlyphsCarryTagColours) {
  TextSettings settings;
  Laid laid("A<color=#FF0000>B</color> C", settings, {500.f, 100.f});
  const auto& g = laid.layout.glyphs();
  ASSERT_EQ(g.size(), 3u);  // the space has no quad
  EXPECT_FALSE(g[0].tagged);
  EXPECT_TRUE(g[1].tagged);
  EXPECT_EQ(g[1].color, (Color{1.f, 0.f, 0.f, 1.f}));
  EXPECT_FALSE(g[2].tagged);
}

TEST(TextLayout, BestFitFindsTheLargestSizeThatFits) {
  RichText rich;
  rich.Parse("TOP DISTANCE 1234 / RECORD 5678");
  TextLayout layout;
  TextSettings settings;
  // On a single unbroken line the width limits the size; with wrapping the text could grow by
  // taking more lines.
  settings.wrap = false;
  const Vec2 box{300.f, 60.f};
  const float size = layout.BuildBestFit(TestFont(), rich.chars(), settings, box, 8.f, 80.f);
  // No Build() is needed before this: BuildBestFit() leaves the layout at the size it returns.
  EXPECT_TRUE(layout.Fits(box));
  EXPECT_GT(size, 8.f);
  EXPECT_LT(size, 80.f);
  // One unit larger must overflow, so the size found is less than one unit short of the best.
  settings.fontSize = size + 1.f;
  layout.Build(TestFont(), rich.chars(), settings, box);
  EXPECT_FALSE(layout.Fits(box));
  // A box too small for even the smallest size keeps the smallest size.
  EXPECT_EQ(layout.BuildBestFit(TestFont(), rich.chars(), settings, {10.f, 5.f}, 8.f, 80.f), 8.f);
}

}  // namespace
}  // namespace pursuit
