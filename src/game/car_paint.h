#pragma once
// The colours of the car menu's paint options. Option 0 is the car's own look;
// options 1 to 4 move the main colour to a fixed hue and keep its saturation
// and value within a band, so every car stays readable on the ground; the
// second colour follows the main one.
#include <array>

#include "engine/render/color.h"

namespace pursuit {

inline constexpr int kPaintOptionCount = 5;
inline constexpr std::array<float, kPaintOptionCount> kPaintHues{0.f, 0.28f, 0.59f, 0.66f, 0.9f};

struct Hsv {
  float h = 0.f, s = 0.f, v = 0.f;  // each 0..1
};
Hsv RgbToHsv(Color c);
// Opaque.
Color HsvToRgb(Hsv hsv);

struct PaintColors {
  Color main;
  Color second;
  float hue = 0.f;
};
// The paint of `option` for a car whose own colours are `origMain` and
// `origSecond`; `hues` are the options' hues. An option outside 0..4 is option 0.
PaintColors PaintForOption(int option, Color origMain, Color origSecond,
                           const std::array<float, kPaintOptionCount>& hues = kPaintHues);

}  // namespace pursuit
