#pragma once
// A font baked once into a glyph atlas (white pixels, coverage in alpha) at one
// pixel size; texts of any size scale its quads. Besides the glyphs the atlas
// holds a white block, so plain panels can share the text's batch, and a box
// that stands in for characters the font lacks. A missing or broken font file
// gives a font of boxes and a platform-log line, never a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/ui_draw_list.h"

namespace pursuit {

struct Glyph {
  uint32_t codepoint = 0;
  float advance = 0.f;  // pen advance in baked pixels
  // The glyph's quad relative to the pen on the baseline, y down, baked pixels.
  Vec2 offsetMin{0.f};
  Vec2 offsetMax{0.f};
  Vec2 uvMin{0.f};
  Vec2 uvMax{0.f};
  bool visible = false;  // has pixels (space has none)
};

class Font {
 public:
  static constexpr const char* kDefaultPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr float kDefaultBakeSize = 64.f;

  // Bakes the font at `path`, or a font of boxes when it cannot be read.
  static std::shared_ptr<Font> Load(const std::string& path = kDefaultPath,
                                    float bakeSize = kDefaultBakeSize);
  // Bakes the font file's bytes (read from `path`, named in log lines); a font of
  // boxes when they are not a font.
  static std::shared_ptr<Font> Bake(const std::vector<unsigned char>& data, const std::string& path,
                                    float bakeSize);
  // Boxes only: what a missing font file gives.
  static std::shared_ptr<Font> Boxes(float bakeSize = kDefaultBakeSize);

  // True for the box font (the file was missing or unreadable).
  bool fallback() const { return fallback_; }
  float bakeSize() const { return bakeSize_; }
  // Vertical metrics in baked pixels; descent is negative.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  bool HasGlyph(uint32_t codepoint) const { return Find(codepoint) >= 0; }
  // The glyph for `codepoint`, the box for characters the font lacks.
  const Glyph& glyph(uint32_t codepoint) const;
  // Extra advance between two characters in baked pixels (usually negative).
  float Kerning(uint32_t left, uint32_t right) const;
  size_t glyphCount() const { return glyphs_.size(); }
  size_t kerningPairCount() const { return kerning_.size(); }

  const UiImage& atlas() const { return atlas_; }
  // Centre of the white block, for untextured quads drawn with the atlas.
  Vec2 whiteUv() const { return whiteUv_; }

  // The characters every font bakes: Latin-1, typographic punctuation, arrows,
  // stars, maths signs the texts use.
  static const std::vector<uint32_t>& CharacterSet();

  Font() { Index(); }

 private:
  friend class FontBaker;
  friend class FontRecord;  // the cached copy of a baked font (font_cache.cpp)
  int Find(uint32_t codepoint) const;
  void Index();

  bool fallback_ = false;
  float bakeSize_ = kDefaultBakeSize;
  float ascent_ = 0.f, descent_ = 0.f, lineGap_ = 0.f;
  std::vector<Glyph> glyphs_;  // sorted by code point
  int16_t latin1_[256];        // index into glyphs_ or -1
  Glyph box_;
  struct KernPair {
    uint64_t key;  // left << 32 | right
    float amount;
  };
  std::vector<KernPair> kerning_;  // sorted by key
  UiImage atlas_;
  Vec2 whiteUv_{0.f};
};

}  // namespace pursuit
