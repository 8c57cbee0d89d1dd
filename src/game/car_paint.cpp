/*
 * Converts colours between RGB and HSV and derives a car's two paint colours from its original
 * ones. PaintForOption moves the main colour into the option's band, then builds the second colour
 * from that result.
 */
#include "game/car_paint.h"

#include <algorithm>
#include <cmath>

namespace pursuit {

Hsv RgbToHsv(Color c) {
  const float mx = std::max({c.r, c.g, c.b});
  const float mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  Hsv out;
  out.v = mx;
  out.s = mx > 0.f ? d / mx : 0.f;
  // Greys stop here, since the hue formulas divide by d.
  if (d <= 0.f) return out;
  float h;
  if (mx == c.r) {
    h = (c.g - c.b) / d;
    // Keeps the hue positive: (1, 0, 0.5) gives -0.5, which becomes 5.5 and then about 0.917.
    if (h < 0.f) h += 6.f;
  } else if (mx == c.g) {
    h = (c.b - c.r) / d + 2.f;
  } else {
    h = (c.r - c.g) / d + 4.f;
  }
  out.h = h / 6.f;
  return out;
}

Color HsvToRgb(Hsv hsv) {
  // Hue wraps around, so -0.25 is treated as 0.75.
  const float h = (hsv.h - std::floor(hsv.h)) * 6.f;
  const float s = std::clamp(hsv.s, 0.f, 1.f);
  const float v = hsv.v;
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = v * (1.f - s);
  const float q = v * (1.f - s * f);
  const float t = v * (1.f - s * (1.f - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1.f};
    case 1:
      return {q, v, p, 1.f};
    case 2:
      return {p, v, t, 1.f};
    case 3:
      return {p, q, v, 1.f};
    case 4:
      return {t, p, v, 1.f};
    default:
      return {v, p, q, 1.f};
  }
}

namespace {
struct Band {
  float sMin, sMax, vMin, vMax;
};
// Saturation and value bands of options 1 to 4.
constexpr std::array<Band, kPaintOptionCount> kBands{{
    {0.f, 1.f, 0.f, 1.f},
    {0.3f, 0.6f, 0.3f, 0.4f},
    {0.55f, 0.75f, 0.4f, 0.5f},
    {0.44f, 0.6f, 0.35f, 0.43f},
    {0.35f, 0.67f, 0.3f, 0.59f},
}};
}  // namespace

PaintColors PaintForOption(int option, Color origMain, Color origSecond,
                           const std::array<float, kPaintOptionCount>& hues) {
  // An unknown option falls back to 0, which keeps the original hue, saturation and value and the
  // second colour.
  if (option < 0 || option >= kPaintOptionCount) option = 0;
  Hsv hsv = RgbToHsv(origMain);
  if (option != 0) {
    const Band& b = kBands[static_cast<size_t>(option)];
    hsv.h = hues[static_cast<size_t>(option)];
    hsv.s = std::clamp(hsv.s, b.sMin, b.sMax);
    hsv.v = std::clamp(hsv.v, b.vMin, b.vMax);
  }
  PaintColors out;
  out.main = HsvToRgb(hsv);
  out.hue = hsv.h;
  if (option == 0) {
    out.second = origSecond;
  } else {
    const Hsv m = RgbToHsv(out.main);
    // The lower limit keeps the second colour from getting too dark: a value of 0.4 becomes 0.48
    // and is raised to 0.5.
    out.second = HsvToRgb({m.h * 0.87f, m.s * 0.7f, std::clamp(m.v * 1.2f, 0.5f, 0.99f)});
  }
  return out;
}

}  // namespace pursuit
