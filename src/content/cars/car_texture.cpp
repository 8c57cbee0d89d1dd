/*
 * Paints a car's palette and tells the boxes where to sample it. A tone leads to a cell, and the
 * cell's middle gives the texture coordinate, while the texture is filled from the row's paint
 * through the same cells. Changing a cell therefore moves both the paint and the boxes that use
 * it.
 */
#include "content/cars/car_texture.h"

#include <memory>
#include <string>

namespace pursuit::content {
namespace {

// Main covers rows 24..39 so that the row the game samples (32) and the
// rectangle it paints (24..31) are both the main colour; boxes sample the
// painted half.
constexpr TexCell kMainCell{0, 24, 8, 40};
constexpr TexCell kMainSampled{0, 24, 8, 32};
constexpr TexCell kSecondCell{0, 16, 8, 24};
constexpr TexCell kTrimCell{24, 8, 32, 16};
constexpr TexCell kAccentCell{8, 24, 16, 32};
constexpr TexCell kGlassCell{16, 24, 24, 32};
// No fill touches this cell, so it keeps the white the texture is created with.
constexpr TexCell kWhiteCell{8, 0, 16, 8};

void FillCell(Texture& tex, const TexCell& cell, Color c) {
  for (int y = cell.y0; y < cell.y1; ++y) {
    for (int x = cell.x0; x < cell.x1; ++x) tex.SetPixel(x, y, c);
  }
}

}  // namespace

TexCell CellOf(Tone tone) {
  switch (tone) {
    case Tone::Main: return kMainSampled;
    case Tone::Second: return kSecondCell;
    case Tone::Trim: return kTrimCell;
    case Tone::Accent: return kAccentCell;
    case Tone::Glass: return kGlassCell;
    case Tone::Custom: break;
  }
  return kWhiteCell;
}

Vec2 UvOf(Tone tone) {
  const TexCell c = CellOf(tone);
  // Sampling the middle stays clear of neighbouring cells. Main gives (4 / 32, 28 / 48), about
  // (0.125, 0.583).
  return {static_cast<float>(c.x0 + c.x1) * 0.5f / CarTextureLayout::kWidth,
          static_cast<float>(c.y0 + c.y1) * 0.5f / CarTextureLayout::kHeight};
}

// Must pair tones with paints as MakeCarTexture does, or this colour and the sampled one would
// differ.
Color ColorOf(const CarModelRow& row, Tone tone) {
  switch (tone) {
    case Tone::Main: return row.paint.main;
    case Tone::Second: return row.paint.second;
    case Tone::Trim: return row.paint.trim;
    case Tone::Accent: return row.paint.accent;
    case Tone::Glass: return row.paint.glass;
    case Tone::Custom: break;
  }
  return kWhite;
}

TexturePtr MakeCarTexture(const CarModelRow& row) {
  auto tex = std::make_shared<Texture>(CarTextureLayout::kWidth, CarTextureLayout::kHeight, kWhite);
  tex->name = "CarTex_" + std::string(row.name);
  tex->filterMode = FilterMode::Point;
  tex->wrapMode = WrapMode::Clamp;
  // Fills the taller cell, not the sampled half, so that row 32 gets the main colour too.
  FillCell(*tex, kMainCell, row.paint.main);
  FillCell(*tex, kSecondCell, row.paint.second);
  FillCell(*tex, kTrimCell, row.paint.trim);
  FillCell(*tex, kAccentCell, row.paint.accent);
  FillCell(*tex, kGlassCell, row.paint.glass);
  tex->Apply();
  return tex;
}

}  // namespace pursuit::content
