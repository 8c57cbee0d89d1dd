#pragma once
// The car texture: a small point-filtered palette that every box of a car model
// samples one texel of. The car menu's paint writes fixed rectangles of it
// (main colour at x 0..7, y 24..31; second colour at x 0..7, y 16..23; trim at
// x 24..31, y 8..15) and reads the unpainted colours back from column 0 of rows
// 32 (main) and 23 (second), so those rows hold exactly those colours here.
// Every car texture has the same layout, so a box keeps its meaning whichever
// car's texture it is drawn with.
#include "content/cars/car_model_data.h"
#include "engine/render/texture.h"

namespace pursuit::content {

struct CarTextureLayout {
  static constexpr int kWidth = 32;
  static constexpr int kHeight = 48;
  // Where the game samples the unpainted colours.
  static constexpr int kMainSampleX = 0, kMainSampleY = 32;
  static constexpr int kSecondSampleX = 0, kSecondSampleY = 23;
};

// A cell of the texture: x0 <= x < x1, y0 <= y < y1.
struct TexCell {
  int x0, y0, x1, y1;
};

// The cell that holds a tone (Custom maps to the white cell, whose colour the
// box's vertex colour then gives).
TexCell CellOf(Tone tone);
// The texture coordinate of the middle of a tone's cell.
Vec2 UvOf(Tone tone);
// The colour a row gives a tone (white for Custom).
Color ColorOf(const CarModelRow& row, Tone tone);

// "CarTex_<name>": the palette of one car, point filtered and clamped.
TexturePtr MakeCarTexture(const CarModelRow& row);

}  // namespace pursuit::content
