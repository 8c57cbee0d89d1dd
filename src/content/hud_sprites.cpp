/*
 * Paints small HUD pictures in code instead of loading them. A shape is a function from a point to
 * a colour; Paint samples it over the square and averages the samples into pixels with soft edges.
 * The star, disc and medal images are painted on first request and then shared by later calls,
 * while PaintSprite paints a new image each time.
 */
#include "content/hud_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/render/color.h"

namespace pursuit::content {

namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per axis, for smooth edges

// A picture of kSize² pixels whose coverage and colour come from `shade(x, y)`
// over [-1, 1]², sampled kSamples² times per pixel.
template <typename Shade>
std::shared_ptr<UiImage> Paint(Shade shade) {
  auto image = std::make_shared<UiImage>();
  image->width = image->height = kSize;
  image->rgba.resize(kSize * kSize * 4);
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      Color sum{0.f, 0.f, 0.f, 0.f};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of their sub-cells, so the first x is -0.996, not -1. y is
          // flipped because row 0 is the top of the picture while shapes have y pointing up.
          const float x = ((px + (sx + 0.5f) / kSamples) / kSize) * 2.f - 1.f;
          const float y = 1.f - ((py + (sy + 0.5f) / kSamples) / kSize) * 2.f;
          const Color c = shade(x, y);
          // Colours are summed weighted by alpha and divided by the alpha sum below, so clear
          // samples don't darken an edge: 8 white and 8 clear samples give white at alpha 0.5, not
          // grey. A pixel with no coverage skips that division by zero.
          sum = sum + Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
      }
      const float n = kSamples * kSamples;
      const float a = sum.a / n;
      const Color out = a > 0.f ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a} : kClear;
      const uint32_t v = out.ToRgba8();
      uint8_t* p = &image->rgba[(py * kSize + px) * 4];
      p[0] = v & 0xff, p[1] = v >> 8 & 0xff, p[2] = v >> 16 & 0xff, p[3] = v >> 24 & 0xff;
    }
  }
  image->version = 1;
  return image;
}

// Inside a five-pointed star of outer radius 0.95 pointing up.
bool InStar(float x, float y) {
  constexpr float kPi = 3.14159265f;
  std::array<Vec2, 10> pts;
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0) ? 0.95f : 0.4f;
    const float a = kPi / 2.f + static_cast<float>(i) * kPi / 5.f;
    pts[i] = {r * std::cos(a), r * std::sin(a)};
  }
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2 a = pts[i], b = pts[j];
    // Counts the edges crossed to the right of the point; an odd count means inside. The first
    // test passes only when the edge's ends lie on different sides of y, so the divisor is never
    // zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace

// Nothing is cached here: every call runs `shade` 65,536 times (64 x 64 pixels, 16 samples each),
// so keep the result.
std::shared_ptr<UiImage> PaintSprite(const std::function<Color(float x, float y)>& shade) {
  return Paint(shade);
}

UiSprite StarSprite() {
  static const std::shared_ptr<UiImage> image =
      Paint([](float x, float y) { return InStar(x, y) ? kWhite : kClear; });
  return {image};
}

UiSprite DiscSprite() {
  static const std::shared_ptr<UiImage> image =
      Paint([](float x, float y) { return x * x + y * y <= 0.9f ? kWhite : kClear; });
  return {image};
}

UiSprite MedalSprite(int level) {
  static const std::array<Color, 6> kMetal = {
      kClear,
      Color{0.80f, 0.50f, 0.25f},  // bronze
      Color{0.78f, 0.80f, 0.84f},  // silver
      Color{1.00f, 0.78f, 0.10f},  // gold
      Color{0.62f, 0.90f, 0.88f},  // platinum
      Color{0.55f, 0.85f, 1.00f},  // diamond
  };
  // One slot per level, filled when that level is first asked for. Slot 0 stays empty, since
  // levels outside 1 to 5 return an empty sprite before the array is indexed.
  static std::array<std::shared_ptr<UiImage>, 6> images;
  if (level < 1 || level > 5) return {};
  if (!images[level]) {
    const Color metal = kMetal[level];
    // Tested from the outside in: clear beyond radius 0.96, a darker rim down to 0.84, then the
    // star, which the factor 1.6 shrinks to a radius of 0.59, well inside the rim.
    images[level] = Paint([metal](float x, float y) {
      const float r2 = x * x + y * y;
      if (r2 > 0.92f) return kClear;
      if (r2 > 0.70f) return Color{metal.r * 0.7f, metal.g * 0.7f, metal.b * 0.7f, 1.f};
      if (InStar(x * 1.6f, y * 1.6f)) return kWhite;
      // A little light from the top left.
      const float light = 1.f + 0.15f * (y - x);
      return Color{std::min(1.f, metal.r * light), std::min(1.f, metal.g * light),
                   std::min(1.f, metal.b * light), 1.f};
    });
  }
  return {images[level]};
}

}  // namespace pursuit::content
