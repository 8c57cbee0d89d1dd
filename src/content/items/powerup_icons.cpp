// Twenty-eight badges, one per powerup: a disc in the powerup's colour with a
// white symbol of its effect (a snowflake for freeze, a clock for slow motion,
// a bolt for electro, ...). Painted once each on first use and shared.
#include "content/items/powerup_icons.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "content/hud_sprites.h"
#include "game/bonus_item.h"

namespace pursuit::content {

namespace {

constexpr float kPi = 3.14159265f;

// One pixel sample of a badge: layers painted in order, the last one that
// covers the point wins.
struct Pen {
  float x, y;
  Color out = kClear;

  void Fill(bool inside, Color c) {
    if (inside) out = c;
  }
  bool Disc(float cx, float cy, float r) const {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  }
  bool Ellipse(float cx, float cy, float rx, float ry) const {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.f;
  }
  bool Ring(float cx, float cy, float r, float w) const {
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return std::abs(d - r) <= w;
  }
  bool Box(float cx, float cy, float hw, float hh) const {
    return std::abs(x - cx) <= hw && std::abs(y - cy) <= hh;
  }
  // Within w of the segment a-b.
  bool Line(float ax, float ay, float bx, float by, float w) const {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0.f ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.f;
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py <= w * w;
  }
  bool Poly(std::initializer_list<Vec2> points) const {
    bool inside = false;
    const Vec2* p = points.begin();
    const size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 a = p[i], b = p[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  }
  // A star of `points` points around (cx, cy), turned by `turn` radians.
  bool Star(float cx, float cy, float outer, float inner, int points, float turn = 0.f) const {
    const float a = std::atan2(y - cy, x - cx) - turn - kPi / 2.f;
    const float sector = 2.f * kPi / static_cast<float>(points);
    float m = std::fmod(a, sector);
    if (m < 0.f) m += sector;
    const float k = std::abs(m / sector * 2.f - 1.f);  // 1 at a point, 0 between
    const float r = inner + (outer - inner) * k;
    return Disc(cx, cy, r);
  }
};

constexpr Color kInk = kWhite;
constexpr Color kDark{0.08f, 0.08f, 0.12f, 1.f};
constexpr Color C(float r, float g, float b) { return {r, g, b, 1.f}; }

// The badge colour of each powerup.
constexpr std::array<Color, kItemCount> kBadge = {
    C(0.95f, 0.55f, 0.10f), C(0.35f, 0.45f, 0.55f), C(0.35f, 0.75f, 1.00f), C(0.30f, 0.30f, 0.38f),
    C(0.75f, 0.35f, 0.95f), C(0.45f, 0.40f, 0.35f), C(0.85f, 0.15f, 0.15f), C(0.15f, 0.15f, 0.20f),
    C(0.20f, 0.55f, 0.95f), C(0.95f, 0.10f, 0.30f), C(0.90f, 0.30f, 0.05f), C(0.55f, 0.60f, 0.75f),
    C(0.10f, 0.70f, 0.55f), C(0.95f, 0.40f, 0.05f), C(0.10f, 0.55f, 0.20f), C(0.45f, 0.25f, 0.75f),
    C(0.85f, 0.75f, 0.20f), C(0.55f, 0.15f, 0.80f), C(0.25f, 0.40f, 0.85f), C(0.60f, 0.62f, 0.66f),
    C(0.15f, 0.35f, 0.90f), C(0.40f, 0.70f, 0.10f), C(0.95f, 0.30f, 0.60f), C(0.20f, 0.65f, 0.75f),
    C(0.35f, 0.10f, 0.35f), C(0.90f, 0.20f, 0.20f), C(0.25f, 0.75f, 0.35f), C(0.60f, 0.55f, 0.50f),
};

void Symbol(int index, Pen& p) {
  const Color ink = kInk;
  switch (index) {
    case 0:  // giant: a big arrow up over a small car
      p.Fill(p.Poly({{0.f, 0.75f},
                     {-0.5f, 0.15f},
                     {-0.2f, 0.15f},
                     {-0.2f, -0.2f},
                     {0.2f, -0.2f},
                     {0.2f, 0.15f},
                     {0.5f, 0.15f}}),
             ink);
      p.Fill(p.Box(0.f, -0.5f, 0.45f, 0.15f), ink);
      break;
    case 1:  // airstrike: a plane from above
      p.Fill(p.Line(0.f, -0.65f, 0.f, 0.7f, 0.12f), ink);
      p.Fill(p.Poly({{-0.7f, 0.f}, {0.7f, 0.f}, {0.f, 0.35f}}), ink);
      p.Fill(p.Poly({{-0.3f, -0.6f}, {0.3f, -0.6f}, {0.f, -0.4f}}), ink);
      break;
    case 2:  // freeze: a snowflake
      for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * kPi / 3.f + kPi / 2.f;
        const float cx = std::cos(a) * 0.7f, cy = std::sin(a) * 0.7f;
        p.Fill(p.Line(-cx, -cy, cx, cy, 0.08f), ink);
      }
      p.Fill(p.Disc(0.f, 0.f, 0.16f), ink);
      break;
    case 3:  // drone: four rotors on a cross
      p.Fill(p.Line(-0.5f, -0.5f, 0.5f, 0.5f, 0.08f) || p.Line(-0.5f, 0.5f, 0.5f, -0.5f, 0.08f),
             ink);
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) p.Fill(p.Ring(sx, sy, 0.2f, 0.06f), ink);
      p.Fill(p.Box(0.f, 0.f, 0.18f, 0.18f), ink);
      break;
    case 4:  // shrink 'em: arrows pressing in from above and below
      p.Fill(p.Poly({{-0.35f, 0.75f}, {0.35f, 0.75f}, {0.f, 0.25f}}), ink);
      p.Fill(p.Poly({{-0.35f, -0.75f}, {0.35f, -0.75f}, {0.f, -0.25f}}), ink);
      p.Fill(p.Box(0.f, 0.f, 0.18f, 0.12f), ink);
      break;
    case 5:  // wrecking ball: a ball on a chain
      p.Fill(p.Line(0.f, 0.75f, -0.1f, 0.05f, 0.06f), ink);
      p.Fill(p.Disc(-0.1f, -0.25f, 0.4f), ink);
      p.Fill(p.Disc(-0.25f, -0.1f, 0.1f), kBadge[5]);
      break;
    case 6:  // bomb: a ball with a lit fuse
      p.Fill(p.Disc(-0.1f, -0.15f, 0.48f), kDark);
      p.Fill(p.Line(0.2f, 0.2f, 0.45f, 0.5f, 0.07f), ink);
      p.Fill(p.Star(0.55f, 0.62f, 0.22f, 0.08f, 6), C(1.f, 0.9f, 0.2f));
      break;
    case 7:  // oil: a drop
      p.Fill(p.Disc(0.f, -0.2f, 0.42f) || p.Poly({{0.f, 0.75f}, {-0.38f, -0.05f}, {0.38f, -0.05f}}),
             ink);
      p.Fill(p.Disc(-0.15f, -0.3f, 0.1f), kBadge[7]);
      break;
    case 8:  // slowmo: a clock
      p.Fill(p.Ring(0.f, 0.f, 0.6f, 0.09f), ink);
      p.Fill(p.Line(0.f, 0.f, 0.f, 0.45f, 0.07f) || p.Line(0.f, 0.f, 0.32f, -0.12f, 0.07f), ink);
      break;
    case 9:  // laser: a beam with a bright core
      p.Fill(p.Line(-0.7f, -0.55f, 0.7f, 0.55f, 0.2f), C(1.f, 0.6f, 0.7f));
      p.Fill(p.Line(-0.7f, -0.55f, 0.7f, 0.55f, 0.08f), ink);
      break;
    case 10:  // amok: three chevrons charging ahead
      for (float o : {-0.45f, 0.f, 0.45f}) {
        p.Fill(p.Line(o - 0.2f, 0.45f, o + 0.15f, 0.f, 0.08f) ||
                   p.Line(o + 0.15f, 0.f, o - 0.2f, -0.45f, 0.08f),
               ink);
      }
      break;
    case 11:  // ghost: a sheet with eyes
      p.Fill(p.Disc(0.f, 0.15f, 0.45f) || p.Box(0.f, -0.2f, 0.45f, 0.35f), ink);
      for (float o : {-0.3f, 0.f, 0.3f}) p.Fill(p.Disc(o + 0.15f, -0.58f, 0.12f), kBadge[11]);
      p.Fill(p.Disc(-0.17f, 0.15f, 0.09f) || p.Disc(0.17f, 0.15f, 0.09f), kDark);
      break;
    case 12:  // grid: a net of beams
      for (float o : {-0.4f, 0.f, 0.4f}) {
        p.Fill(p.Box(o, 0.f, 0.05f, 0.62f) || p.Box(0.f, o, 0.62f, 0.05f), ink);
      }
      break;
    case 13:  // flamer: a flame with a hot core
      p.Fill(p.Disc(0.f, -0.25f, 0.42f) || p.Poly({{0.05f, 0.8f}, {-0.4f, -0.1f}, {0.4f, -0.1f}}),
             C(1.f, 0.85f, 0.2f));
      p.Fill(p.Disc(0.f, -0.3f, 0.2f) || p.Poly({{0.f, 0.25f}, {-0.18f, -0.25f}, {0.18f, -0.25f}}),
             ink);
      break;
    case 14:  // radar: rings and a sweep
      p.Fill(p.Ring(0.f, 0.f, 0.62f, 0.05f) || p.Ring(0.f, 0.f, 0.35f, 0.05f), ink);
      p.Fill(p.Line(0.f, 0.f, 0.45f, 0.45f, 0.07f), ink);
      p.Fill(p.Disc(-0.25f, 0.35f, 0.08f), C(1.f, 0.3f, 0.3f));
      break;
    case 15:  // beam 'em up: a saucer and its beam
      p.Fill(p.Poly({{-0.15f, 0.15f}, {0.15f, 0.15f}, {0.45f, -0.7f}, {-0.45f, -0.7f}}),
             C(1.f, 1.f, 0.6f));
      p.Fill(p.Ellipse(0.f, 0.25f, 0.7f, 0.18f), ink);
      p.Fill(p.Ellipse(0.f, 0.42f, 0.28f, 0.2f), C(0.7f, 0.95f, 1.f));
      break;
    case 16:  // glue: a puddle with drops
      p.Fill(p.Ellipse(0.f, -0.35f, 0.65f, 0.22f), ink);
      p.Fill(p.Disc(0.f, 0.25f, 0.16f) || p.Poly({{0.f, 0.65f}, {-0.14f, 0.3f}, {0.14f, 0.3f}}),
             ink);
      p.Fill(p.Disc(-0.4f, 0.1f, 0.09f) || p.Disc(0.4f, 0.05f, 0.08f), ink);
      break;
    case 17:  // warp drive: a portal
      p.Fill(p.Ring(0.f, 0.f, 0.62f, 0.07f), ink);
      p.Fill(p.Ring(0.08f, 0.04f, 0.4f, 0.06f), C(0.9f, 0.7f, 1.f));
      p.Fill(p.Disc(0.14f, 0.07f, 0.16f), ink);
      break;
    case 18:  // transformer: a robot head
      p.Fill(p.Box(0.f, -0.1f, 0.45f, 0.4f), ink);
      p.Fill(p.Line(0.f, 0.3f, 0.f, 0.65f, 0.05f) || p.Disc(0.f, 0.7f, 0.09f), ink);
      p.Fill(p.Box(-0.2f, 0.f, 0.1f, 0.08f) || p.Box(0.2f, 0.f, 0.1f, 0.08f), kBadge[18]);
      p.Fill(p.Box(0.f, -0.3f, 0.25f, 0.05f), kBadge[18]);
      break;
    case 19:  // blade: a four-pointed spinning star
      p.Fill(p.Star(0.f, 0.f, 0.75f, 0.22f, 4, 0.3f), ink);
      p.Fill(p.Disc(0.f, 0.f, 0.1f), kBadge[19]);
      break;
    case 20:  // electro: a bolt
      p.Fill(p.Poly({{0.15f, 0.8f},
                     {-0.4f, -0.05f},
                     {-0.02f, -0.05f},
                     {-0.2f, -0.8f},
                     {0.4f, 0.1f},
                     {0.03f, 0.1f}}),
             C(1.f, 0.95f, 0.3f));
      break;
    case 21:  // poison: a skull
      p.Fill(p.Disc(0.f, 0.15f, 0.45f) || p.Box(0.f, -0.3f, 0.25f, 0.2f), ink);
      p.Fill(p.Disc(-0.18f, 0.15f, 0.12f) || p.Disc(0.18f, 0.15f, 0.12f), kDark);
      p.Fill(p.Box(0.f, -0.38f, 0.03f, 0.12f) || p.Box(-0.12f, -0.38f, 0.03f, 0.12f) ||
                 p.Box(0.12f, -0.38f, 0.03f, 0.12f),
             kBadge[21]);
      break;
    case 22:  // circle: a ring of blasts around the car
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.f;
        p.Fill(p.Disc(std::cos(a) * 0.55f, std::sin(a) * 0.55f, 0.12f), ink);
      }
      p.Fill(p.Box(0.f, 0.f, 0.12f, 0.2f), ink);
      break;
    case 23:  // clones: three cars in a row
      for (float o : {-0.42f, 0.f, 0.42f}) p.Fill(p.Box(o, o * 0.5f, 0.14f, 0.26f), ink);
      break;
    case 24:  // fear: a frightened face
      p.Fill(p.Ring(0.f, 0.f, 0.6f, 0.07f), ink);
      p.Fill(p.Disc(-0.2f, 0.18f, 0.1f) || p.Disc(0.2f, 0.18f, 0.1f), ink);
      p.Fill(p.Ellipse(0.f, -0.25f, 0.16f, 0.2f), ink);
      break;
    case 25:  // decoy: a target
      p.Fill(p.Disc(0.f, 0.f, 0.65f), ink);
      p.Fill(p.Disc(0.f, 0.f, 0.48f), kBadge[25]);
      p.Fill(p.Disc(0.f, 0.f, 0.3f), ink);
      p.Fill(p.Disc(0.f, 0.f, 0.13f), kBadge[25]);
      break;
    case 26:  // auto jump: an arc over a ramp
      p.Fill(p.Ring(0.f, -0.1f, 0.5f, 0.07f) && p.y > -0.1f, ink);
      p.Fill(p.Poly({{0.3f, -0.1f}, {0.7f, -0.1f}, {0.5f, -0.4f}}), ink);
      p.Fill(p.Box(0.f, -0.6f, 0.65f, 0.06f), ink);
      break;
    case 27:  // pillars: posts of three heights
      p.Fill(p.Box(-0.42f, -0.25f, 0.13f, 0.4f) || p.Box(0.f, -0.1f, 0.13f, 0.55f) ||
                 p.Box(0.42f, -0.35f, 0.13f, 0.3f),
             ink);
      break;
    default:
      break;
  }
}

}  // namespace

UiSprite PowerupIcon(int index) {
  static std::array<std::shared_ptr<UiImage>, kItemCount> images;
  if (index < 0 || index >= kItemCount) return {};
  auto& image = images[static_cast<size_t>(index)];
  if (!image) {
    image = PaintSprite([index](float x, float y) {
      Pen p{x, y};
      // A badge with a darker rim, lit a little from the top left.
      const Color base = kBadge[static_cast<size_t>(index)];
      p.Fill(p.Disc(0.f, 0.f, 0.97f), Color{base.r * 0.6f, base.g * 0.6f, base.b * 0.6f, 1.f});
      const float light = 1.f + 0.12f * (y - x);
      p.Fill(p.Disc(0.f, 0.f, 0.86f),
             Color{std::fmin(1.f, base.r * light), std::fmin(1.f, base.g * light),
                   std::fmin(1.f, base.b * light), 1.f});
      Symbol(index, p);
      return p.out;
    });
  }
  return {image};
}

}  // namespace pursuit::content
