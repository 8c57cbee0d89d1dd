/*
 * Holds a float colour with its arithmetic and its conversions to a Vec4 and to packed bytes. The
 * arithmetic works on all four channels, alpha included, and does not clamp, so sums may leave
 * 0..1 until ToRgba8 limits them.
 */
#pragma once
// Colours as the game writes them: four floats, red, green, blue and alpha in 0..1.
#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"

namespace pursuit {

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.f)
      : r(red), g(green), b(blue), a(alpha) {}

  Vec4 vec() const { return {r, g, b, a}; }
  static Color FromVec(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
  // 0xAABBGGRR: the bytes R, G, B, A in memory, as vertex colours are stored.
  uint32_t ToRgba8() const {
    // Clamping first keeps a channel from spilling into its neighbour's bits; adding 0.5 rounds to
    // nearest, so 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) {
      return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
  }
  // Undoes ToRgba8 only to the nearest of 256 steps: 0.5 is packed as 128 and returns as about
  // 0.502.
  static Color FromRgba8(uint32_t v) {
    return {static_cast<float>(v & 0xff) / 255.f, static_cast<float>(v >> 8 & 0xff) / 255.f,
            static_cast<float>(v >> 16 & 0xff) / 255.f, static_cast<float>(v >> 24 & 0xff) / 255.f};
  }

  friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  bool operator==(const Color&) const = default;

  // t is held to 0..1, so the result does not run past x or y; halfway from kBlack to kWhite is
  // 0.5 grey with alpha 1.
  static Color Lerp(Color x, Color y, float t) { return x + (y - x) * std::clamp(t, 0.f, 1.f); }
};

inline constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};
// Black underneath, so blending towards it darkens a colour as well as fading it.
inline constexpr Color kClear{0.f, 0.f, 0.f, 0.f};
inline constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
inline constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};
inline constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
inline constexpr Color kCyan{0.f, 1.f, 1.f, 1.f};

}  // namespace pursuit
