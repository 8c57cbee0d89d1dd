// Draws the game's icon, a top-down chase on the road: the player's orange car
// with a police car behind it, in the flat box-built look of the game. One
// drawing in unit coordinates, sampled 4x4 per pixel, so every size is sharp.
// Usage: pursuit_draw_icon SIZE FILE.png
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Colour {
  float r, g, b, a;
};

constexpr Colour Hex(unsigned rgb, float a = 1.0f) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

// A rounded box: centre, half sides, corner radius, turned by `turn` radians.
struct Box {
  float cx, cy, hx, hy, radius, turn;
  Colour colour;
};

// Signed distance from (x, y) to the box's edge: negative inside.
float Distance(const Box& b, float x, float y) {
  const float c = std::cos(b.turn), s = std::sin(b.turn);
  const float dx = x - b.cx, dy = y - b.cy;
  const float lx = std::abs(c * dx + s * dy) - (b.hx - b.radius);
  const float ly = std::abs(-s * dx + c * dy) - (b.hy - b.radius);
  const float outside = std::hypot(std::max(lx, 0.0f), std::max(ly, 0.0f));
  return outside + std::min(std::max(lx, ly), 0.0f) - b.radius;
}

// A box given in the car's own frame: (u, v) from the car's centre, u to the right,
// v forward; placed by the car's centre and heading.
struct Car {
  float cx, cy, turn;
  Box Part(float u, float v, float hx, float hy, float radius, Colour colour) const {
    const float c = std::cos(turn), s = std::sin(turn);
    // Forward is up the picture (negative y) before turning.
    return {cx + c * u + s * v, cy + s * u - c * v, hx, hy, radius, turn, colour};
  }
};

void AddCar(std::vector<Box>& out, const Car& car, Colour body, Colour hood, bool police) {
  const Colour tyre = Hex(0x15171c), glass = Hex(0x1f2a38), shadow = Hex(0x000000, 0.35f);
  Box blob = car.Part(0.0f, 0.0f, 0.15f, 0.23f, 0.09f, shadow);
  blob.cx += 0.025f;
  blob.cy += 0.03f;
  out.push_back(blob);
  for (float u : {-0.115f, 0.115f})
    for (float v : {-0.12f, 0.12f}) out.push_back(car.Part(u, v, 0.035f, 0.055f, 0.015f, tyre));
  out.push_back(car.Part(0.0f, 0.0f, 0.12f, 0.21f, 0.05f, body));
  out.push_back(car.Part(0.0f, 0.125f, 0.1f, 0.065f, 0.03f, hood));      // bonnet
  out.push_back(car.Part(0.0f, 0.045f, 0.095f, 0.035f, 0.015f, glass));  // windscreen
  out.push_back(car.Part(0.0f, -0.035f, 0.095f, 0.05f, 0.02f, body));    // roof
  out.push_back(car.Part(0.0f, -0.11f, 0.09f, 0.025f, 0.012f, glass));   // rear window
  if (police) {
    out.push_back(car.Part(-0.045f, -0.035f, 0.045f, 0.022f, 0.01f, Hex(0xff2d2d)));
    out.push_back(car.Part(0.045f, -0.035f, 0.045f, 0.022f, 0.01f, Hex(0x2f6bff)));
  } else {
    out.push_back(car.Part(0.0f, -0.035f, 0.025f, 0.05f, 0.0f, Hex(0xffffff, 0.9f)));  // stripe
    for (float u : {-0.075f, 0.075f})                                                  // headlights
      out.push_back(car.Part(u, 0.2f, 0.03f, 0.012f, 0.008f, Hex(0xfff3b0)));
  }
}

std::vector<Box> Drawing() {
  std::vector<Box> boxes;
  // The tile: grass, a road down the middle and its dashed centre line.
  boxes.push_back({0.5f, 0.5f, 0.46f, 0.46f, 0.17f, 0.0f, Hex(0x6fbf4a)});
  boxes.push_back({0.5f, 0.5f, 0.34f, 0.46f, 0.0f, 0.0f, Hex(0x3b404d)});
  for (float y : {0.12f, 0.36f, 0.6f, 0.84f})
    boxes.push_back({0.5f, y, 0.018f, 0.07f, 0.01f, 0.0f, Hex(0xf2d64b)});
  AddCar(boxes, {0.36f, 0.7f, 0.18f}, Hex(0xf4f6f8), Hex(0x1b1e24), true);
  AddCar(boxes, {0.62f, 0.33f, 0.3f}, Hex(0xff7a1a), Hex(0xff9a3d), false);
  return boxes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE FILE.png\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 8 || size > 1024) {
    std::fprintf(stderr, "pursuit_draw_icon: size %s is not 8 to 1024\n", argv[1]);
    return 2;
  }
  const std::vector<Box> boxes = Drawing();
  const Box& tile = boxes.front();
  constexpr int kSamples = 4;
  std::vector<unsigned char> pixels(size_t(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float sum[4] = {0, 0, 0, 0};  // premultiplied
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = (px + (sx + 0.5f) / kSamples) / size;
          const float y = (py + (sy + 0.5f) / kSamples) / size;
          // Everything is clipped to the rounded tile; later boxes paint over earlier ones.
          if (Distance(tile, x, y) > 0.0f) continue;
          float r = 0, g = 0, b = 0, a = 0;
          for (const Box& box : boxes) {
            if (Distance(box, x, y) > 0.0f) continue;
            const float k = box.colour.a;
            r = box.colour.r * k + r * (1 - k);
            g = box.colour.g * k + g * (1 - k);
            b = box.colour.b * k + b * (1 - k);
            a = k + a * (1 - k);
          }
          sum[0] += r, sum[1] += g, sum[2] += b, sum[3] += a;
        }
      }
      const float n = kSamples * kSamples;
      const float alpha = sum[3] / n;
      unsigned char* out = &pixels[(size_t(py) * size + px) * 4];
      for (int i = 0; i < 3; ++i)
        out[i] = alpha > 0 ? static_cast<unsigned char>(std::lround(255 * sum[i] / n / alpha)) : 0;
      out[3] = static_cast<unsigned char>(std::lround(255 * alpha));
    }
  }
  if (!stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4)) {
    std::fprintf(stderr, "pursuit_draw_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
