/*
 * Splits styled characters into lines, then places one rectangle per visible glyph, with y down
 * from the box's top. Build scales the font's metrics from its bake size, breaks and measures the
 * lines, and aligns them by those widths. The best-fit search runs Build at several sizes and
 * tests the extent each leaves behind. Lines, glyphs and extent therefore describe the latest
 * Build only.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace pursuit {
namespace {
constexpr float kFitSlack = 0.01f;  // rounding room when comparing widths

bool IsBreak(uint32_t cp) { return cp == '\n'; }
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }
bool IsIgnored(uint32_t cp) { return cp == '\r'; }
}  // namespace

// Must add kerning and advances exactly as Build does, or centred and right-aligned lines drift. A
// `prev` of 0 means there is no character before to kern against.
float TextLayout::MeasureRun(const Font& font, std::span<const StyledChar> chars, size_t begin,
                             size_t end, float scale) const {
  while (end > begin && IsSpace(chars[end - 1].codepoint)) --end;  // trailing spaces do not count
  float pen = 0.f;
  uint32_t prev = 0;
  for (size_t i = begin; i < end; ++i) {
    const uint32_t cp = chars[i].codepoint;
    if (IsIgnored(cp)) continue;
    if (prev) pen += font.Kerning(prev, cp) * scale;
    pen += font.glyph(cp).advance * scale;
    prev = cp;
  }
  return pen;
}

// Lines are half-open index ranges into `chars`. Empty text has no lines, while "a\n" has two, the
// second one empty.
void TextLayout::BreakLines(const Font& font, std::span<const StyledChar> chars, float scale,
                            float maxWidth, bool wrap) {
  lines_.clear();
  if (chars.empty()) return;
  size_t lineStart = 0;
  size_t lastSpace = SIZE_MAX;
  float pen = 0.f;
  uint32_t prev = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const uint32_t cp = chars[i].codepoint;
    if (IsBreak(cp)) {
      lines_.push_back({lineStart, i, 0.f});
      lineStart = i + 1, lastSpace = SIZE_MAX, pen = 0.f, prev = 0;
      continue;
    }
    if (IsIgnored(cp)) continue;
    const float advance = (prev ? font.Kerning(prev, cp) * scale : 0.f) + font.glyph(cp).advance * scale;
    // A space never forces a break, so spaces may hang past the edge. Requiring i > lineStart
    // keeps at least one character on a line, so a box narrower than a glyph can't stall the loop.
    if (wrap && !IsSpace(cp) && i > lineStart && pen + advance > maxWidth + kFitSlack) {
      // Break after the last space of the line, or before this character when
      // one word is wider than the line.
      const size_t next = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
      // If "ab cd" overflows at 'd' (i = 4), the line is [0, 2), the space at 2 is dropped, and
      // the next line starts at 3.
      lines_.push_back({lineStart, lastSpace != SIZE_MAX ? lastSpace : i, 0.f});
      lineStart = next, lastSpace = SIZE_MAX, pen = 0.f, prev = 0;
      i = next - 1;  // measure the carried-over word again on its new line
      continue;
    }
    if (IsSpace(cp)) lastSpace = i;
    pen += advance;
    prev = cp;
  }
  lines_.push_back({lineStart, chars.size(), 0.f});
  // Measured afterwards because `pen` at a break may count spaces or a word that moved to the next
  // line.
  for (Line& line : lines_) line.width = MeasureRun(font, chars, line.begin, line.end, scale);
}

void TextLayout::Build(const Font& font, std::span<const StyledChar> chars,
                       const TextSettings& settings, Vec2 boxSize) {
  glyphs_.clear();
  // A font baked at 32 and shown at 48 has a scale of 1.5.
  const float scale = std::max(settings.fontSize, 0.f) / font.bakeSize();
  BreakLines(font, chars, scale, boxSize.x, settings.wrap);
  const float lineHeight = font.lineHeight() * scale * settings.lineSpacing;
  float widest = 0.f;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  extent_ = {widest, lineHeight * static_cast<float>(lines_.size())};

  float top = 0.f;
  // Negative when the text is taller than the box, so it spills equally over the top and bottom.
  if (settings.vAlign == VAlign::Middle) top = (boxSize.y - extent_.y) * 0.5f;
  if (settings.vAlign == VAlign::Bottom) top = boxSize.y - extent_.y;
  for (size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    float pen = 0.f;
    if (settings.hAlign == HAlign::Center) pen = (boxSize.x - line.width) * 0.5f;
    if (settings.hAlign == HAlign::Right) pen = boxSize.x - line.width;
    const float baseline = top + lineHeight * static_cast<float>(l) + font.ascent() * scale;
    uint32_t prev = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      const StyledChar& ch = chars[i];
      if (IsIgnored(ch.codepoint)) continue;
      if (prev) pen += font.Kerning(prev, ch.codepoint) * scale;
      const Glyph& g = font.glyph(ch.codepoint);
      // Glyphs without ink, though they get no rectangle, still move the pen below.
      if (g.visible) {
        PlacedGlyph& out = glyphs_.emplace_back();
        out.min = {pen + g.offsetMin.x * scale, baseline + g.offsetMin.y * scale};
        out.max = {pen + g.offsetMax.x * scale, baseline + g.offsetMax.y * scale};
        out.uvMin = g.uvMin;
        out.uvMax = g.uvMax;
        out.tagged = ch.tagged;
        out.color = ch.color;
      }
      pen += g.advance * scale;
      prev = ch.codepoint;
    }
  }
}

bool TextLayout::Fits(Vec2 boxSize) const {
  return extent_.x <= boxSize.x + kFitSlack && extent_.y <= boxSize.y + kFitSlack;
}

// Searches whole sizes by halving. For 10 to 64 it tries 37 first, then 38 to 64 if that fits or
// 10 to 36 if not. `best` starts at the lower bound, which is the answer when nothing fits.
float TextLayout::BuildBestFit(const Font& font, std::span<const StyledChar> chars,
                               TextSettings settings, Vec2 boxSize, float minSize, float maxSize) {
  // Fractions are dropped and sizes below 1 raised to 1; a maximum under the minimum is raised to
  // it.
  int lo = std::max(1, static_cast<int>(std::floor(minSize)));
  int hi = std::max(lo, static_cast<int>(std::floor(maxSize)));
  int best = lo;
  // Whether a text fits only gets harder as it grows, so halve the range.
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    settings.fontSize = static_cast<float>(mid);
    Build(font, chars, settings, boxSize);
    if (Fits(boxSize)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  settings.fontSize = static_cast<float>(best);
  // The last size tried may be one that failed, so the layout is built again at the chosen size.
  Build(font, chars, settings, boxSize);
  return settings.fontSize;
}

Vec2 MeasureText(const Font& font, std::string_view text, float fontSize, float maxWidth) {
  RichText rich;
  rich.Parse(text);
  TextLayout layout;
  TextSettings settings;
  settings.fontSize = fontSize;
  settings.wrap = maxWidth > 0.f;
  // The zero height is harmless: the extent comes from line widths and line count, not from the
  // box's height.
  layout.Build(font, rich.chars(), settings, {maxWidth, 0.f});
  return layout.extent();
}

}  // namespace pursuit
