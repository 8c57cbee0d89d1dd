#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/ui_draw_writer.h"

namespace pursuit {

namespace {
constexpr size_t kTypicalLength = 64;
}  // namespace

void Text::ReserveRoom() {
  // Texts change as the game runs (the clock, counts, powerup names): room for a
  // typical line or two at once, so that a text growing a little in a run does
  // not allocate.
  roomTaken_ = true;
  const size_t room = std::max(text.size(), kTypicalLength);
  text.reserve(room);
  laidText_.reserve(room);
  rich_.Reserve(room, 8);
  layout_.Reserve(room, 4);
}

const TextLayout& Text::Layout(const Font& defaultFont, Vec2 boxSize) {
  const Font& f = font ? *font : defaultFont;
  const Shape shape{&f,     fontSize, minSize, maxSize,  lineSpacing, boxSize,
                    hAlign, vAlign,   wrap,    richText, bestFit};
  if (laidOut_ && shape == shape_ && laidText_ == text) return layout_;
  shape_ = shape;
  if (!roomTaken_) ReserveRoom();  // a text laid out before it woke (tests, tools)
  laidText_.assign(text);
  laidOut_ = true;
  rich_.Parse(text, richText);
  TextSettings settings;
  settings.fontSize = fontSize;
  settings.hAlign = hAlign;
  settings.vAlign = vAlign;
  settings.wrap = wrap;
  settings.lineSpacing = lineSpacing;
  if (bestFit) {
    shownSize_ = layout_.BuildBestFit(f, rich_.chars(), settings, boxSize, minSize, maxSize);
  } else {
    layout_.Build(f, rich_.chars(), settings, boxSize);
    shownSize_ = fontSize;
  }
  return layout_;
}

void Text::Draw(UiDrawWriter& out, const Affine2& toScreen, const UiRect& rect,
                const Font& defaultFont) {
  const TextLayout& layout = Layout(defaultFont, rect.size());
  const Font& f = font ? *font : defaultFont;
  const uint32_t image = out.ImageFor(&f.atlas());
  const Color base = drawColor();
  const Color tint = this->tint();
  const Vec2 topLeft{rect.min.x, rect.max.y};
  if (outlineColor.a > 0.f) {
    // Every rim first, so that no glyph's rim covers its neighbour's fill.
    const float d = std::max(1.f, shownSize_ * outlineWidth);
    static constexpr Vec2 kRim[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                     {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (const PlacedGlyph& g : layout.glyphs()) {
      const float a = (g.tagged ? g.color.a : 1.f) * color.a * tint.a;
      Color rim = outlineColor;
      rim.a *= a;
      if (rim.a <= 0.f) continue;
      const Vec2 a0 = topLeft + Vec2{g.min.x, -g.min.y}, a1 = topLeft + Vec2{g.max.x, -g.max.y};
      for (const Vec2& o : kRim) {
        out.Quad(toScreen, a0 + o * d, a1 + o * d, g.uvMin, g.uvMax, rim.ToRgba8(), image);
      }
    }
  }
  for (const PlacedGlyph& g : layout.glyphs()) {
    // A tag sets the colour; the text's alpha (a fade) and the tint still apply.
    const Color c =
        g.tagged ? Color{g.color.r, g.color.g, g.color.b, g.color.a * color.a} * tint : base;
    if (c.a <= 0.f) continue;
    out.Quad(toScreen, topLeft + Vec2{g.min.x, -g.min.y}, topLeft + Vec2{g.max.x, -g.max.y},
             g.uvMin, g.uvMax, c.ToRgba8(), image);
  }
}

}  // namespace pursuit
