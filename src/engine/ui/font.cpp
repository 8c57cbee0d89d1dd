/*
 * Answers lookups in a baked font and supplies the list of characters to bake. Both lookups, by
 * code point and by kerning pair, rely on the order that Index leaves behind, so Index must run
 * again whenever glyphs_ or kerning_ has been refilled. A character that Find cannot place comes
 * back as the box, so callers of glyph always get something to draw.
 */
#include "engine/ui/font.h"

#include <algorithm>

namespace pursuit {

const std::vector<uint32_t>& Font::CharacterSet() {
  static const std::vector<uint32_t> set = [] {
    std::vector<uint32_t> cps;
    for (uint32_t c = 0x20; c <= 0x7E; ++c) cps.push_back(c);
    for (uint32_t c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);
    const uint32_t extra[] = {
        0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,  // – — ‘ ’ “ ” • …
        0x20AC, 0x2122,                                                  // € ™
        0x2190, 0x2191, 0x2192, 0x2193,                                  // ← ↑ → ↓
        0x2212, 0x2264, 0x2265, 0x221E, 0x2248, 0x2260, 0x221A, 0x0394,  // − ≤ ≥ ∞ ≈ ≠ √ Δ
        0x25B2, 0x25B6, 0x25BC, 0x25C0,                                  // ▲ ▶ ▼ ◀
        0x2605, 0x2606, 0x2713, 0x2715,                                  // ★ ☆ ✓ ✕
    };
    cps.insert(cps.end(), std::begin(extra), std::end(extra));
    std::sort(cps.begin(), cps.end());
    return cps;
  }();
  return set;
}

void Font::Index() {
  std::sort(glyphs_.begin(), glyphs_.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  // Sorting moves glyphs, so old positions are stale. The array has no initialiser either; this
  // fill is what makes lookups in a new, empty font miss.
  std::fill(std::begin(latin1_), std::end(latin1_), int16_t{-1});
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    if (glyphs_[i].codepoint < 256) latin1_[glyphs_[i].codepoint] = static_cast<int16_t>(i);
  }
  std::sort(kerning_.begin(), kerning_.end(),
            [](const KernPair& a, const KernPair& b) { return a.key < b.key; });
}

int Font::Find(uint32_t codepoint) const {
  if (codepoint < 256) return latin1_[codepoint];
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
  if (it == glyphs_.end() || it->codepoint != codepoint) return -1;
  return static_cast<int>(it - glyphs_.begin());
}

const Glyph& Font::glyph(uint32_t codepoint) const {
  const int i = Find(codepoint);
  return i >= 0 ? glyphs_[static_cast<size_t>(i)] : box_;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  if (kerning_.empty()) return 0.f;
  // The left character fills the high half: 'A' then 'V' is 0x41 << 32 | 0x56. It is widened first
  // because shifting a 32-bit value by 32 is undefined.
  const uint64_t key = (static_cast<uint64_t>(left) << 32u) | right;
  auto it = std::lower_bound(kerning_.begin(), kerning_.end(), key,
                             [](const KernPair& p, uint64_t k) { return p.key < k; });
  return it != kerning_.end() && it->key == key ? it->amount : 0.f;
}

}  // namespace pursuit
