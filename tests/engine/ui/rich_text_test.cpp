// Colour tags and line breaks in the game's texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rich_text.h"

namespace pursuit {
namespace {

// One letter per colour: '.' untagged, 'r' red, 'y' the record yellow, 'g'
// green at half alpha, 'w' white. Seen text and colour codes must both match.
char Code(const StyledChar& c) {
  if (!c.tagged) return '.';
  const auto near = [&](Color want) {
    return glm::all(glm::lessThan(glm::abs(c.color.vec() - want.vec()), Vec4{0.003f}));
  };
  if (near({1.f, 0.f, 0.f, 1.f})) return 'r';
  if (near({1.f, 0xEE / 255.f, 0.f, 1.f})) return 'y';
  if (near({0.f, 1.f, 0.f, 0x80 / 255.f})) return 'g';
  if (near({1.f, 1.f, 1.f, 1.f})) return 'w';
  return '?';
}

struct Case {
  const char* source;
  const char* shown;
  const char* colours;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.source));
}

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ShowsTextAndColours) {
  const Case& c = GetParam();
  RichText rich;
  rich.Parse(c.source);
  std::string shown, colours;
  for (const StyledChar& ch : rich.chars()) {
    shown += ch.codepoint < 128 ? static_cast<char>(ch.codepoint) : '#';
    colours += Code(ch);
  }
  EXPECT_EQ(shown, c.shown) << c.source;
  EXPECT_EQ(colours, c.colours) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"PLAIN", "PLAIN", "....."},
        Case{"<color=#FF0000>AB</color>C", "ABC", "rr."},
        Case{"<color=#FFEE00FF>NEW</color>", "NEW", "yyy"},
        Case{"<color=#ffee00ff>x</color><COLOR=#FF0000>y</COLOR>", "xy", "yr"},
        Case{"<color=#00FF0080>G</color>", "G", "g"},
        // Nested: the inner colour wins, the outer one comes back after it.
        Case{"<color=#FF0000>A<color=#FFEE00>B</color>C</color>D", "ABCD", "ryr."},
        // A line break is a character of its own.
        Case{"A\n<color=#FFFFFFFF>B</color>", "A\nB", "..w"},
        // Unclosed: the tag is shown and colours nothing.
        Case{"<color=#FF0000>AB", "<color=#FF0000>AB", "................."},
        // A close without an open is shown too.
        Case{"A</color>", "A</color>", "........."},
        // Malformed hex, wrong length, missing '#': plain text.
        Case{"<color=#FF00G0>X</color>", "<color=#FF00G0>X</color>", "........................"},
        Case{"<color=#FF00>X</color>", "<color=#FF00>X</color>", "......................"},
        Case{"<color=FF0000>X</color>", "<color=FF0000>X</color>", "......................."},
        // Two opens, one close: the inner pair counts, the outer open is text.
        Case{"<color=#FF0000><color=#FFEE00>Y</color>", "<color=#FF0000>Y", "...............y"},
        // Stray '<' and other tags are text; a real tag after them still works.
        Case{"1 < 2 <b>", "1 < 2 <b>", "........."},
        Case{"<<color=#FF0000>R</color>", "<R", ".r"},
        Case{"A<", "A<", ".."}));

TEST(RichText, TagsOffShowsEverything) {
  RichText rich;
  rich.Parse("<color=#FF0000>A</color>", false);
  EXPECT_EQ(rich.chars().size(), 24u);
  EXPECT_FALSE(rich.chars()[15].tagged);
}

TEST(RichText, DecodesUtf8AndReplacesBrokenBytes) {
  RichText rich;
  rich.Parse("2\xC3\x97" "3 \xE2\x86\x92 \xFF!");  // "2×3 → ", a stray byte, "!"
  ASSERT_EQ(rich.chars().size(), 8u);
  EXPECT_EQ(rich.chars()[1].codepoint, 0xD7u);
  EXPECT_EQ(rich.chars()[4].codepoint, 0x2192u);
  EXPECT_EQ(rich.chars()[6].codepoint, 0xFFFDu);
  EXPECT_EQ(rich.chars()[7].codepoint, static_cast<uint32_t>('!'));
  // A sequence cut off by the end of the text.
  rich.Parse("A\xE2\x86");
  ASSERT_EQ(rich.chars().size(), 3u);
  EXPECT_EQ(rich.chars()[1].codepoint, 0xFFFDu);
}

TEST(RichText, HexColours) {
  Color c;
  ASSERT_TRUE(ParseHexColor("#FFAA00", c));
  EXPECT_FLOAT_EQ(c.g, 0xAA / 255.f);
  EXPECT_FLOAT_EQ(c.a, 1.f);
  ASSERT_TRUE(ParseHexColor("#bbbbbb80", c));
  EXPECT_FLOAT_EQ(c.r, 0xBB / 255.f);
  EXPECT_FLOAT_EQ(c.a, 0x80 / 255.f);
  EXPECT_FALSE(ParseHexColor("#FFAA0", c));
  EXPECT_FALSE(ParseHexColor("", c));
  EXPECT_FALSE(ParseHexColor("#FFAA00F", c));
}

}  // namespace
}  // namespace pursuit
