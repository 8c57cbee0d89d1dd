// Bakes fonts with stb_truetype. Its implementation lives here, with every
// function static, so another module using stb cannot clash with it.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/ui/font.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace pursuit {

// Fills one Font from TrueType data or with boxes only. Coverage builds up in alpha_, one byte per
// pixel; AddExtras then appends its strip and hands over to FinishAtlas, which turns the coverage
// into the font's atlas and indexes the glyphs. The font is held by reference and must outlive the
// baker.
class FontBaker {
 public:
  FontBaker(Font& font, float bakeSize) : font_(font) { font_.bakeSize_ = bakeSize; }

  // False means the font may already hold metrics from the file, so the caller must drop it and
  // not use it half filled.
  bool BakeTrueType(const std::vector<unsigned char>& data, const std::string& path);
  void BakeBoxes();

 private:
  // The strip below the glyphs: a white block and the missing-character box.
  void AddExtras(int width, int glyphHeight);
  void FinishAtlas(int width, int height);

  Font& font_;
  std::vector<uint8_t> alpha_;
};

namespace {
constexpr int kPadding = 2;
constexpr int kWhiteSize = 4;

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// Glyph rows must already be in alpha_, or glyphHeight must be 0. At bake size 64 the box is 32 by
// 45 pixels, so the strip adds 45 + 2 * 2 = 49 rows and a 512-row atlas ends up 561 high.
void FontBaker::AddExtras(int width, int glyphHeight) {
  const float size = font_.bakeSize_;
  const int boxW = std::max(4, static_cast<int>(std::lround(size * 0.5f)));
  const int boxH = std::max(6, static_cast<int>(std::lround(size * 0.7f)));
  const int stripH = std::max(boxH, kWhiteSize) + 2 * kPadding;
  const int height = glyphHeight + stripH;
  // Growing in place keeps the packed glyphs only because the width is unchanged: pixels are
  // stored row by row, so another width would shear them.
  alpha_.resize(static_cast<size_t>(width) * height, 0);
  const auto set = [&](int x, int y) { alpha_[static_cast<size_t>(y) * width + x] = 255; };

  const int top = glyphHeight + kPadding;
  for (int y = 0; y < kWhiteSize; ++y)
    for (int x = 0; x < kWhiteSize; ++x) set(kPadding + x, top + y);
  const int boxX = 2 * kPadding + kWhiteSize + kPadding;
  // The outline scales with the size, 64 / 12 giving 5 pixels, but never drops below 2.
  const int line = std::max(2, static_cast<int>(size / 12.f));
  for (int y = 0; y < boxH; ++y) {
    for (int x = 0; x < boxW; ++x) {
      if (x < line || y < line || x >= boxW - line || y >= boxH - line) set(boxX + x, top + y);
    }
  }
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The middle of the block is as far as possible from its edges, so filtered sampling there stays
  // fully white.
  font_.whiteUv_ = {(kPadding + kWhiteSize * 0.5f) / w, (top + kWhiteSize * 0.5f) / h};

  Glyph& box = font_.box_;
  box.codepoint = 0;
  box.visible = true;
  // The advance is the box plus 0.12 of the size, and the quad starts 0.06 in, which leaves an
  // equal gap on both sides: 3.84 pixels each at size 64.
  box.advance = boxW + size * 0.12f;
  box.offsetMin = {size * 0.06f, -static_cast<float>(boxH)};
  box.offsetMax = {size * 0.06f + boxW, 0.f};
  box.uvMin = {boxX / w, top / h};
  box.uvMax = {(boxX + boxW) / w, (top + boxH) / h};
  FinishAtlas(width, height);
}

// Colour is white everywhere and coverage goes into alpha. Since Index runs at the end, glyphs and
// kerning have to be complete before AddExtras is called, or be indexed again afterwards.
void FontBaker::FinishAtlas(int width, int height) {
  UiImage& atlas = font_.atlas_;
  atlas.width = width;
  atlas.height = height;
  atlas.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  for (size_t i = 0; i < alpha_.size(); ++i) atlas.rgba[i * 4 + 3] = alpha_[i];
  ++atlas.version;
  alpha_.clear();
  alpha_.shrink_to_fit();
  font_.Index();
}

void FontBaker::BakeBoxes() {
  Font& f = font_;
  f.fallback_ = true;
  f.ascent_ = f.bakeSize_ * 0.8f;
  f.descent_ = -f.bakeSize_ * 0.2f;
  f.lineGap_ = 0.f;
  f.glyphs_.clear();
  f.kerning_.clear();
  // With no glyph rows above it, the strip is the whole atlas. The width leaves room for the box,
  // which ends at pixel 42 of 80 at size 64.
  AddExtras(16 + static_cast<int>(f.bakeSize_), 0);
  // Space and line breaks keep their meaning; everything else is the box.
  Glyph space;
  space.codepoint = ' ';
  space.advance = f.bakeSize_ * 0.3f;
  f.glyphs_.push_back(space);
  // AddExtras indexed the font while it had no glyphs, so without this second call a space would
  // be looked up as the box.
  f.Index();
}

bool FontBaker::BakeTrueType(const std::vector<unsigned char>& data, const std::string& path) {
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
    log::Platform("font: \"{}\" is not a TrueType font; texts are drawn as boxes", path);
    return false;
  }
  Font& f = font_;
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, f.bakeSize_);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  f.ascent_ = ascent * scale;
  f.descent_ = descent * scale;
  f.lineGap_ = gap * scale;

  // Only the characters the font has; the rest fall back to the box.
  std::vector<int> codepoints;
  std::vector<int> glyphIndices;
  for (uint32_t cp : Font::CharacterSet()) {
    // Glyph index 0 is TrueType's missing-glyph entry, so those characters are left out. The two
    // lists stay parallel, and the kerning loop depends on that.
    if (int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp)); g != 0) {
      codepoints.push_back(static_cast<int>(cp));
      glyphIndices.push_back(g);
    }
  }
  std::vector<stbtt_packedchar> packed(codepoints.size());
  stbtt_pack_range range{};
  // STBTT_POINT_SIZE makes the packer measure the size by the em square, matching the scale used
  // for the metrics and kerning; a plain size would measure ascent to descent and the two would
  // disagree.
  range.font_size = STBTT_POINT_SIZE(f.bakeSize_);
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();

  // Grow the atlas until every glyph fits.
  int width = 512, height = 256;
  bool done = false;
  while (!done && width <= 4096) {
    alpha_.assign(static_cast<size_t>(width) * height, 0);
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, alpha_.data(), width, height, width, kPadding, nullptr)) {
      done = stbtt_PackFontRanges(&pack, data.data(), 0, &range, 1) != 0;
      stbtt_PackEnd(&pack);
    }
    // Doubles the height, then the width, in turn: 512x256, 512x512, 1024x512, up to 4096x4096.
    // Each try starts from a cleared buffer, since a failed one may leave some glyphs drawn.
    if (!done) (width == height ? width : height) *= 2;
  }
  if (!done) {
    log::Platform("font: \"{}\" does not fit a 4096 pixel atlas; texts are drawn as boxes", path);
    return false;
  }

  f.glyphs_.clear();
  for (size_t i = 0; i < packed.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph g;
    g.codepoint = static_cast<uint32_t>(codepoints[i]);
    g.advance = p.xadvance;
    g.offsetMin = {p.xoff, p.yoff};
    g.offsetMax = {p.xoff2, p.yoff2};
    g.uvMin = {static_cast<float>(p.x0), static_cast<float>(p.y0)};  // pixels until scaled
    g.uvMax = {static_cast<float>(p.x1), static_cast<float>(p.y1)};
    g.visible = p.x1 > p.x0 && p.y1 > p.y0;
    f.glyphs_.push_back(g);
  }
  f.kerning_.clear();
  // Tries every ordered pair, because the kerning of A before V is separate from V before A. Zero
  // pairs are dropped, as Font::Kerning already answers 0 for a pair it does not find.
  for (size_t a = 0; a < glyphIndices.size(); ++a) {
    for (size_t b = 0; b < glyphIndices.size(); ++b) {
      const int k = stbtt_GetGlyphKernAdvance(&info, glyphIndices[a], glyphIndices[b]);
      if (k == 0) continue;
      const uint64_t key =
          (static_cast<uint64_t>(codepoints[a]) << 32u) | static_cast<uint32_t>(codepoints[b]);
      f.kerning_.push_back({key, k * scale});
    }
  }

  AddExtras(width, height);  // re-sizes the pixels; uv pixels scale to the final height
  // Dividing has to wait for the strip: with 512 glyph rows at size 64, pixel row 256 maps to 256
  // / 561, not 256 / 512. Index has reordered the glyphs by now, which does no harm as each
  // carries its own pixels.
  const float w = static_cast<float>(f.atlas_.width), h = static_cast<float>(f.atlas_.height);
  for (Glyph& g : f.glyphs_) {
    g.uvMin /= Vec2{w, h};
    g.uvMax /= Vec2{w, h};
  }
  return true;
}

std::shared_ptr<Font> Font::Boxes(float bakeSize) {
  auto font = std::make_shared<Font>();
  FontBaker(*font, bakeSize).BakeBoxes();
  return font;
}

std::shared_ptr<Font> Font::Bake(const std::vector<unsigned char>& data, const std::string& path,
                                 float bakeSize) {
  // Written as a negated range so that NaN, which fails every comparison, also falls back to the
  // default size.
  if (!(bakeSize >= 4.f && bakeSize <= 256.f)) {
    log::Platform("font: bake size {} is out of range; using {}", bakeSize, kDefaultBakeSize);
    bakeSize = kDefaultBakeSize;
  }
  if (data.empty()) {
    log::Platform("font: cannot read \"{}\" (install fonts-dejavu-core); texts are drawn as boxes",
                  path);
    return Boxes(bakeSize);
  }
  auto font = std::make_shared<Font>();
  // A failed bake is thrown away whole and replaced by a new box font.
  if (!FontBaker(*font, bakeSize).BakeTrueType(data, path)) return Boxes(bakeSize);
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, float bakeSize) {
  return Bake(ReadFile(path), path, bakeSize);
}

}  // namespace pursuit
