#pragma once
// Places the characters of a text inside a box: line breaks, word wrap, kerning,
// horizontal and vertical alignment, and the best-fit size search. Coordinates
// are in the text's own units with y down from the box's top-left corner.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace pursuit {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextSettings {
  float fontSize = 32.f;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = true;          // break lines at spaces (or inside a word too long for a line)
  float lineSpacing = 1.f;   // times the font's line height
};

struct PlacedGlyph {
  Vec2 min{0.f};
  Vec2 max{0.f};
  Vec2 uvMin{0.f};
  Vec2 uvMax{0.f};
  bool tagged = false;
  Color color = kWhite;
};

class TextLayout {
 public:
  // Lays out `chars` in a box of `boxSize`; buffers are reused between calls.
  void Build(const Font& font, std::span<const StyledChar> chars, const TextSettings& settings,
             Vec2 boxSize);
  // The largest whole size in [minSize, maxSize] at which the text fits the box
  // (minSize when none does); leaves the layout built at that size.
  float BuildBestFit(const Font& font, std::span<const StyledChar> chars, TextSettings settings,
                     Vec2 boxSize, float minSize, float maxSize);

  // Room for `glyphs` characters on `lines` lines.
  void Reserve(size_t glyphs, size_t lines) {
    glyphs_.reserve(glyphs);
    lines_.reserve(lines);
  }
  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  // Widest line and the height of all lines.
  Vec2 extent() const { return extent_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  bool Fits(Vec2 boxSize) const;

 private:
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.f;
  };
  void BreakLines(const Font& font, std::span<const StyledChar> chars, float scale, float maxWidth,
                  bool wrap);
  float MeasureRun(const Font& font, std::span<const StyledChar> chars, size_t begin, size_t end,
                   float scale) const;

  std::vector<Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
  Vec2 extent_{0.f};
};

// Size of a plain or tagged text at `fontSize`, wrapped at `maxWidth` (<= 0: no wrap).
Vec2 MeasureText(const Font& font, std::string_view text, float fontSize, float maxWidth = 0.f);

}  // namespace pursuit
