#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/ui_draw_writer.h"

namespace pursuit {

namespace {
constexpr size_t kTypicalLength = 64;
}  // namespace

const TextLayout& Text::Layout(const Font& defaultFont, Vec2 boxSize) {
  const Font& f = font ? *font : defaultFont;
  const Shape shape{&f,     fontSize, minSize, maxSize, lineSpacing, boxSize,
                    hAlign, vAlign,   wrap,    richText, bestFit};
  if (laidOut_ && shape == shape_ && laidText_ == text) return layout_;
  shape_ = shape;
  if (!laidOut_) {
    // Texts change as the game runs (the clock, counts, powerup names): room
    // for a typical line or two at once, so that a text growing a little in a
    // run does not allocate.
    const size_t room = std::max(text.size(), kTypicalLength);
    text.reserve(room);
    laidText_.reserve(room);
    rich_.Reserve(room, 8);
    layout_.Reserve(room, 4);
  }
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
  for (const PlacedGlyph& g : layout.glyphs()) {
    // A tag sets the colour; the text's alpha (a fade) and the tint still apply.
    const Color c = g.tagged ? Color{g.color.r, g.color.g, g.color.b, g.color.a * color.a} * tint
                             : base;
    if (c.a <= 0.f) continue;
    out.Quad(toScreen, topLeft + Vec2{g.min.x, -g.min.y}, topLeft + Vec2{g.max.x, -g.max.y},
             g.uvMin, g.uvMax, c.ToRgba8(), image);
  }
}

}  // namespace pursuit
