// The special parts of the car models: one small builder per kind of part, each
// laying out its boxes from the part's row entry.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "content/cars/car_boxes.h"

namespace pursuit::content {
namespace {

constexpr Color kDark{0.14f, 0.14f, 0.16f, 1.f};
constexpr Color kRubber{0.1f, 0.1f, 0.11f, 1.f};
constexpr Color kFloor{0.32f, 0.27f, 0.22f, 1.f};
constexpr Color kSpeakerCone{0.55f, 0.56f, 0.6f, 1.f};
constexpr Color kFir{0.12f, 0.45f, 0.18f, 1.f};
constexpr Color kTrunk{0.4f, 0.26f, 0.14f, 1.f};
constexpr Color kStar{1.f, 0.86f, 0.2f, 1.f};
constexpr std::array<Color, 4> kBulbs = {Color{1.f, 0.2f, 0.2f, 1.f}, Color{0.2f, 1.f, 0.35f, 1.f},
                                         Color{1.f, 0.85f, 0.2f, 1.f}, Color{0.3f, 0.55f, 1.f, 1.f}};
constexpr std::array<Color, 3> kLuggage = {Color{0.54f, 0.35f, 0.17f, 1.f},
                                           Color{0.17f, 0.29f, 0.54f, 1.f},
                                           Color{0.23f, 0.42f, 0.23f, 1.f}};
constexpr Color kWhiteCheck{0.97f, 0.97f, 0.97f, 1.f};
constexpr float kDecal = 0.02f;  // thickness of paint-like boxes laid on a surface

// Takes degrees and converts them, as angleAxis wants radians; Roll and Pitch do the same about
// the other two axes.
Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), kVecUp); }
Quat Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), kVecForward); }
Quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), kVecRight); }

float F(int i) { return static_cast<float>(i); }

// Parts on the front or the rear, and Deco boxes, are placed by their centre;
// the rest stand on their point.
bool Centred(const CarPart& p) {
  // Mid relies on this to decide whether to lift a part by half its height. Builders that call
  // PartOrigin directly do not pass through it and choose for themselves what the point means.
  return p.kind == PartKind::Deco || p.anchor == Anchor::Front || p.anchor == Anchor::Rear;
}

// Centre of the part's main box in car space.
Vec3 Mid(const CarModelRow& row, const CarPart& p) {
  // A standing part 0.4 high gets its centre 0.2 above its point; a centred one keeps the point
  // itself.
  const Vec3 at = PartOrigin(row, p);
  return Centred(p) ? at : at + Vec3(0.f, p.size.y * 0.5f, 0.f);
}

// Height a decal at z lies on: the body top when the part hangs on it.
float SurfaceAt(const CarModelRow& row, const CarPart& p, float z) {
  // The body top can change height along z, so the height is looked up at the decal's own z and
  // not at the part's origin. Other anchors are treated as flat.
  if (p.anchor == Anchor::BodyTop) return TopAt(row, z) + p.pos.y;
  return PartOrigin(row, p).y;
}

void Decal(CarBoxes& out, const CarPart& p, float x, float z, float w, float len, float surface) {
  // With a thickness of 0.02 the centre is raised by 0.005, so the box runs from 0.005 below the
  // surface to 0.015 above it. Sinking the underside keeps the two faces from sharing a plane and
  // flickering.
  out.Add(p, {x, surface + kDecal * 0.25f, z}, {w, kDecal, len});
}

// Here pos.x is the spacing between neighbouring stripes, not an offset, and the set is centred on
// the car. A spacing of 0.6 gives x = -0.3 and 0.3 for two stripes, and -0.6, 0 and 0.6 for three.
void Stripes(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  const int n = std::max(1, p.count);
  const float w = p.size.x;
  for (int i = 0; i < n; ++i) {
    const float x = (F(i) - F(n - 1) * 0.5f) * p.pos.x;
    if (p.anchor == Anchor::BodyTop) {
      for (const TopSegment& s : TopSegments(row)) {
        // A stripe whose outer edge passes the side of this segment would hang in the air, so it
        // is left out there. On a segment 1.6 wide, a stripe 0.3 wide at x = 0.7 reaches 0.85,
        // beyond 0.8, and is skipped.
        if (std::abs(x) + w * 0.5f > s.width * 0.5f) continue;
        Decal(out, p, x, (s.z0 + s.z1) * 0.5f, w, s.z1 - s.z0, s.top);
      }
    }
    // Body stripes carry on over the roof, while RoofTop stripes lie on the roof alone. Other
    // anchors get one flat strip of length size.z at the part's origin.
    if (p.anchor == Anchor::BodyTop || p.anchor == Anchor::RoofTop) {
      const TopSegment roof = RoofPanel(row);
      // A roof panel of zero width gets no stripe; otherwise the same edge test applies as on the
      // body.
      if (roof.width > 0.f && std::abs(x) + w * 0.5f <= roof.width * 0.5f) {
        Decal(out, p, x, (roof.z0 + roof.z1) * 0.5f, w, roof.z1 - roof.z0, roof.top);
      }
    } else {
      const Vec3 at = PartOrigin(row, p);
      Decal(out, p, x, at.z, w, p.size.z, at.y);
    }
  }
}

void Checker(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  const auto segs = TopSegments(row);
  // The checks go on the longest stretch of the body top; of equally long ones the first wins.
  // TopSegments must return at least one segment, since the result is dereferenced straight away,
  // and segs must stay alive as long as s refers into it.
  const TopSegment& s = *std::max_element(segs.begin(), segs.end(), [](auto& a, auto& b) {
    return (a.z1 - a.z0) < (b.z1 - b.z0);
  });
  const int n = std::max(2, p.count);
  const float sq = p.size.x;
  // Only the width of a check comes from size.x. Its length is stretched so that n checks fill the
  // segment exactly: 1.2 long with n = 4 gives 0.3 each.
  const float len = (s.z1 - s.z0) / F(n);
  const CarPart other = p.Custom(kWhiteCheck);
  // Positions are worked out for the +x side only and the flag supplies the other side. It has to
  // be cleared again at the end, because the same CarBoxes goes on to parts that do not set it.
  out.mirror = true;
  for (int i = 0; i < n; ++i) {
    const float z = s.z0 + len * (F(i) + 0.5f);
    for (int rowIndex = 0; rowIndex < 2; ++rowIndex) {
      // The outer column starts 0.01 inside the edge and the second lies one check further in. For
      // a width of 1.8 and checks of 0.2 the centres are 0.79 and 0.59.
      const float x = s.width * 0.5f - sq * (F(rowIndex) + 0.5f) - 0.01f;
      // Adding the two indices makes the colours alternate both along the car and across it.
      const CarPart& use = ((i + rowIndex) % 2 == 0) ? p : other;
      Decal(out, use, x, z, sq, len, s.top);
    }
  }
  out.mirror = false;
}

// Places itself from the rear end of the body and does not use the anchor. pos.y is the gap
// between the body and the underside of the wing, and pos.z shifts the wing from its place 0.05 in
// front of the rear end.
void Spoiler(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  const float zRear = -row.dims.length * 0.5f;
  // Sampled just inside the rear end, at -1.998 for a car 4 long, so that the height is read on
  // the body and not right at its limit.
  const float base = TopAt(row, zRear * 0.999f);
  const float z = zRear + p.size.z * 0.5f + 0.05f + p.pos.z;
  const float y = base + p.pos.y + p.size.y * 0.5f;
  out.Add(p, {p.pos.x, y, z}, p.size);
  // A wing this close to the body needs no legs. Above that, the legs are pos.y high and centred
  // at half the gap, so they reach exactly from the body to the wing, and end plates close its
  // sides.
  if (p.pos.y > 0.03f) {
    out.mirror = true;
    out.Add(p, {p.size.x * 0.35f, base + p.pos.y * 0.5f, z}, {0.06f, p.pos.y, 0.1f});
    out.Add(p, {p.size.x * 0.5f, y + 0.04f, z}, {0.04f, 0.18f, p.size.z + 0.04f});
    out.mirror = false;
  }
}

void RoofSign(CarBoxes& out, const CarPart& p) {
  const Vec3 m = Mid(out.row(), p);
  out.Add(p, m, p.size);
  // The dark plate is centred on the sign's top face, so half its thickness shows above it and can
  // be seen from overhead.
  out.Box(m + Vec3(0.f, p.size.y * 0.5f, 0.f), {p.size.x * 0.8f, kDecal, p.size.z * 0.45f},
          Tone::Custom, kDark);
}

void LightBar(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  const Vec3 s = p.size;
  // The dark base fills the lowest 0.4 of the height. The lamps run from 0.3 to 0.9 of it, so they
  // sink into the base, and their width of 0.46 leaves a gap of 0.04 of the bar's width in the
  // middle.
  out.Glow(at + Vec3(0.f, s.y * 0.2f, 0.f), {s.x, s.y * 0.4f, s.z}, kDark);
  out.Glow(at + Vec3(-s.x * 0.25f, s.y * 0.6f, 0.f), {s.x * 0.46f, s.y * 0.6f, s.z * 0.8f}, p.color);
  out.Glow(at + Vec3(s.x * 0.25f, s.y * 0.6f, 0.f), {s.x * 0.46f, s.y * 0.6f, s.z * 0.8f},
           p.color2);
}

void CargoBox(CarBoxes& out, const CarPart& p) {
  const Vec3 m = Mid(out.row(), p);
  out.Add(p, m, p.size);
  // Scaling the colour to darken it scales its alpha as well, which is why the ribs are given an
  // alpha of 1 again below.
  const Color rib = PartColor(out.row(), p) * 0.78f;
  // With a count of zero the loop does not run, so the division by the count is not reached
  // either. Three ribs on a box 3 long sit at -1, 0 and 1 from its middle.
  for (int i = 0; i < p.count; ++i) {
    const float z = m.z - p.size.z * 0.5f + p.size.z * (F(i) + 0.5f) / F(p.count);
    // The ribs are 0.02 wider than the box and rise 0.03 above its top, so they stand out from its
    // faces and do not share a plane with them.
    out.Box({m.x, m.y + p.size.y * 0.5f + 0.01f, z}, {p.size.x + 0.02f, 0.04f, 0.08f}, Tone::Custom,
            Color(rib.r, rib.g, rib.b, 1.f));
  }
}

void Flatbed(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  const Vec3 s = p.size;
  // The floor is 0.1 smaller than the bed both ways, so its edges end in the middle of the 0.1
  // thick walls, hidden from view.
  out.Box(at + Vec3(0.f, 0.05f, 0.f), {s.x - 0.1f, 0.1f, s.z - 0.1f}, Tone::Custom, kFloor);
  out.mirror = true;
  out.Add(p, at + Vec3(s.x * 0.5f - 0.05f, s.y * 0.5f, 0.f), {0.1f, s.y, s.z});
  out.mirror = false;
  out.Add(p, at + Vec3(0.f, s.y * 0.5f, s.z * 0.5f - 0.05f), {s.x, s.y, 0.1f});
  // The rear wall has 0.9 of the height and is centred at 0.45 of it, so it stands at the same
  // level as the others but ends lower.
  out.Add(p, at + Vec3(0.f, s.y * 0.45f, -s.z * 0.5f + 0.05f), {s.x, s.y * 0.9f, 0.1f});
}

// The ladder lies flat, with its length along z: two rails at the sides and rungs between them.
void Ladder(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  const Vec3 s = p.size;
  out.mirror = true;
  out.Add(p, at + Vec3(s.x * 0.5f, s.y * 0.5f, 0.f), {0.07f, s.y, s.z});
  out.mirror = false;
  const int n = std::max(2, p.count);
  for (int i = 0; i < n; ++i) {
    // Each rung sits in the middle of its equal share of the length, so the end rungs keep half a
    // share from the ends. Four rungs on a length of 2 lie at -0.75, -0.25, 0.25 and 0.75.
    const float z = -s.z * 0.5f + s.z * (F(i) + 0.5f) / F(n);
    out.Add(p, at + Vec3(0.f, s.y * 0.5f, z), {s.x, s.y * 0.5f, 0.05f});
  }
}

void Blade(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  const Vec3 c = PartOrigin(row, p);
  const Vec3 s = p.size;
  out.Add(p, c, s);
  // A lip along the top edge, reaching from 0.4 of the blade's depth behind its centre to 1.6 in
  // front. It gives the thin blade an area that shows from above.
  out.Add(p, c + Vec3(0.f, s.y * 0.5f, s.z * 0.6f), {s.x, 0.12f, s.z * 2.f});
  const float front = row.dims.length * 0.5f;
  // The arms bridge the distance from the nose to the blade's centre. The lower limit keeps their
  // length positive when the blade is set at or behind the nose.
  const float armLen = std::max(0.1f, c.z - front);
  out.mirror = true;
  // Shifting the centre back by 0.05 and adding 0.1 to the length puts the extra at the rear only:
  // the arm starts 0.1 inside the body and ends at the blade's centre.
  out.Box({row.dims.width * 0.32f, c.y, front + armLen * 0.5f - 0.05f}, {0.14f, 0.14f, armLen + 0.1f},
          Tone::Custom, kDark);
  out.Add(p, {s.x * 0.5f, c.y, c.z + 0.12f}, {0.06f, s.y, 0.3f});
  out.mirror = false;
}

void Wings(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  const Vec3 m = Mid(row, p);
  const Vec3 s = p.size;
  out.Add(p, m, s);
  out.mirror = true;
  // The tips are 0.3 wide and end level with the wing. Their underside is level too, while the top
  // is 0.01 higher, so the accent colour covers the wing's own.
  out.Box({s.x * 0.5f - 0.15f, m.y + 0.005f, m.z}, {0.3f, s.y + 0.01f, s.z + 0.01f}, Tone::Accent);
  out.mirror = false;
  // The tail takes its place from the car's rear end and body height, whatever anchor the main
  // wing has. Its rear edge stays a little in front of the end, by 0.045 of the wing's depth.
  const float tailZ = -row.dims.length * 0.5f + s.z * 0.32f;
  const float tailY = TopAt(row, tailZ) + 0.03f;
  out.Add(p, {0.f, tailY, tailZ}, {s.x * 0.38f, s.y * 0.8f, s.z * 0.55f});
  // The fin is 0.6 high and centred 0.3 above the tailplane's middle, so it starts from there and
  // grows upward.
  out.Add(p, {0.f, tailY + 0.3f, tailZ}, {0.08f, 0.6f, s.z * 0.5f});
}

void Propeller(CarBoxes& out, const CarPart& p) {
  const Vec3 c = PartOrigin(out.row(), p);
  out.Box(c, {0.24f, 0.24f, 0.22f}, Tone::Trim);
  out.Add(p, c + Vec3(0.f, 0.f, 0.06f), p.size);
  // The same box turned a quarter about the car's long axis makes the second pair of blades.
  out.Add(p, c + Vec3(0.f, 0.f, 0.06f), p.size, Roll(90.f));
}

void Dish(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  const Vec3 s = p.size;
  out.Box(at + Vec3(0.f, s.y * 0.3f, 0.f), {0.12f, s.y * 0.6f, 0.12f}, Tone::Trim);
  const Vec3 c = at + Vec3(0.f, s.y * 0.65f, 0.f);
  const Quat tilt = Pitch(-35.f);
  for (int i = 0; i < 4; ++i) {
    // Four crossed boxes make an octagon: 0.414 is the side of a regular octagon whose width
    // across the flats is 1, and turns of 0, 45, 90 and 135 degrees cover its eight sides. The yaw
    // is applied first, in the dish's own plane, and then the tilt; the other way round the boxes
    // would lean in four directions.
    out.Add(p, c, {s.x * 0.414f, 0.06f, s.x}, tilt * Yaw(45.f * F(i)));
  }
  // The offset is turned by the same tilt, so the rod stands along the dish's axis. It is centred
  // at half its length and so begins at the middle of the dish.
  out.Box(c + tilt * Vec3(0.f, s.x * 0.18f, 0.f), {0.06f, s.x * 0.36f, 0.06f}, Tone::Trim, kWhite,
          tilt);
}

void RoofRack(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  const Vec3 s = p.size;
  out.mirror = true;
  out.Add(p, at + Vec3(s.x * 0.5f, s.y * 0.5f, 0.f), {0.06f, s.y, s.z});
  out.mirror = false;
  for (int i = 0; i < 3; ++i) {
    // Three crossbars, at -0.42, 0 and 0.42 of the length, just short of the rack's ends.
    out.Add(p, at + Vec3(0.f, s.y * 0.4f, s.z * (F(i) - 1.f) * 0.42f), {s.x, s.y * 0.5f, 0.06f});
  }
  for (int i = 0; i < p.count; ++i) {
    const float x = ((i % 2) ? 0.22f : -0.2f) * s.x;
    // Luggage runs from front to back at 0.3, 0 and -0.3 of the length, alternating sides. The
    // rack ends at -0.5, so it has room for three pieces; a fourth would be centred at -0.6.
    const float z = s.z * (0.3f - 0.3f * F(i));
    out.Box(at + Vec3(x, s.y * 0.5f + 0.15f, z), {s.x * 0.42f, 0.3f, s.z * 0.26f}, Tone::Custom,
            kLuggage[static_cast<size_t>(i) % kLuggage.size()]);
  }
}

void BullBar(CarBoxes& out, const CarPart& p) {
  const Vec3 c = PartOrigin(out.row(), p);
  const Vec3 s = p.size;
  out.Add(p, c + Vec3(0.f, s.y * 0.45f, 0.f), {s.x, 0.08f, 0.08f});
  out.Add(p, c + Vec3(0.f, -s.y * 0.3f, 0.f), {s.x * 0.9f, 0.08f, 0.08f});
  out.mirror = true;
  out.Add(p, c + Vec3(s.x * 0.25f, 0.f, 0.f), {0.08f, s.y, 0.08f});
  // The outer uprights end level with the upper bar and sit 0.04 further back, which gives the bar
  // a slightly wrapped shape.
  out.Add(p, c + Vec3(s.x * 0.5f - 0.04f, 0.f, -0.04f), {0.08f, s.y * 0.8f, 0.08f});
  out.mirror = false;
}

void SpareTire(CarBoxes& out, const CarPart& p) {
  const Vec3 c = PartOrigin(out.row(), p);
  const Vec3 s = p.size;
  out.Box(c, {s.x, s.y * 0.65f, s.z}, Tone::Custom, kRubber);
  // A wide low box and a narrow high one cross to give the tyre a rounded outline.
  out.Box(c, {s.x * 0.65f, s.y, s.z}, Tone::Custom, kRubber);
  // The hub is as deep as the rubber, so it is moved 0.01 to the rear to make its face stand out.
  out.Add(p, c - Vec3(0.f, 0.f, 0.01f), {s.x * 0.5f, s.y * 0.5f, s.z});
}

void Exhaust(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  // The row decides between one pipe and a pair, so the flag is copied from the part and not
  // simply set.
  out.mirror = p.mirror;
  out.Add(p, at + Vec3(0.f, p.size.y * 0.5f, 0.f), p.size);
  out.Box(at + Vec3(0.f, p.size.y + 0.03f, 0.f), {p.size.x * 1.25f, 0.06f, p.size.z * 1.25f},
          Tone::Custom, kDark);
  out.mirror = false;
}

void LampRow(CarBoxes& out, const CarPart& p) {
  const Vec3 m = Mid(out.row(), p);
  const int n = std::max(1, p.count);
  const float each = p.size.x / F(n);
  for (int i = 0; i < n; ++i) {
    const float x = -p.size.x * 0.5f + each * (F(i) + 0.5f);
    // A lamp fills 0.75 of its share and the rest is the gap. Four lamps over 1.6 get 0.4 each:
    // they are 0.3 wide and centred at -0.6, -0.2, 0.2 and 0.6.
    out.Add(p, m + Vec3(x, 0.f, 0.f), {each * 0.75f, p.size.y, p.size.z});
  }
}

void FairyLights(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  const int n = std::max(4, p.count);
  const float hx = p.size.x * 0.5f, hz = p.size.z * 0.5f;
  const float bulb = 0.17f;
  for (int i = 0; i < n; ++i) {
    // t stays below 1, so the last bulb does not land on the first one where the loop closes.
    const float t = F(i) / F(n);
    Vec3 q;
    // A positive detail picks an ellipse, with bulbs at equal steps of angle; otherwise they
    // follow the rectangle.
    if (p.detail > 0.f) {
      const float a = t * 6.2831853f;
      q = {std::cos(a) * hx, 0.f, std::sin(a) * hz};
    } else {
      // Round the rectangle's edge, evenly by length.
      const float perimeter = 4.f * (hx + hz);
      float d = t * perimeter;
      // Each test that fails has already taken its side's length off d, so d is the distance along
      // the side being tried, and the order of the tests matters. With hx = 1, hz = 2 and four
      // bulbs, d starts at 0, 3, 6 and 9 and gives (-1, 2), (1, 1), (1, -2) and (-1, -1) in x and
      // z.
      if (d < 2.f * hx) {
        q = {-hx + d, 0.f, hz};
      } else if ((d -= 2.f * hx) < 2.f * hz) {
        q = {hx, 0.f, hz - d};
      } else if ((d -= 2.f * hz) < 2.f * hx) {
        q = {hx - d, 0.f, -hz};
      } else {
        d -= 2.f * hx;
        q = {-hx, 0.f, -hz + d};
      }
    }
    out.Glow(at + q + Vec3(0.f, bulb * 0.5f, 0.f), Vec3(bulb),
             kBulbs[static_cast<size_t>(i) % kBulbs.size()]);
  }
}

void Spots(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  const Vec3 at = PartOrigin(row, p);
  const int n = std::max(1, p.count);
  // detail is the diameter of a spot and size.y its height; zero in either picks the default.
  const float d = p.detail > 0.f ? p.detail : 0.25f;
  const float h = p.size.y > 0.f ? p.size.y : 0.04f;
  for (int i = 0; i < n; ++i) {
    // A sunflower spiral spreads any number of spots evenly.
    const float r = std::sqrt((F(i) + 0.5f) / F(n)) * 0.85f;
    // The golden angle in radians, about 137.5 degrees, keeps the spots from lining up in spokes.
    // The square root above gives each spot an equal share of area, so they do not crowd in the
    // middle.
    const float a = F(i) * 2.3999632f;
    // Taking the diameter off the size leaves room for the spot itself, so the outer ones stay
    // within the part's area.
    const float x = at.x + std::cos(a) * r * (p.size.x - d) * 0.5f;
    const float z = at.z + std::sin(a) * r * (p.size.z - d) * 0.5f;
    // Looked up for every spot, since they may lie on parts of the body of different height. The
    // base is sunk 0.01 into the surface.
    const float y = SurfaceAt(row, p, z) + h * 0.5f - 0.01f;
    out.Add(p, {x, y, z}, {d, h, d * 0.6f});
    // With the box above this makes a cross that reads as a round spot.
    out.Add(p, {x, y, z}, {d * 0.6f, h, d});
  }
}

void WindowRow(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  const Vec3 at = PartOrigin(row, p);
  // Puts the panes on the cabin's side with their inner face 0.005 inside it; the part's own x is
  // not used. For a car 2 wide, a cabin width of 0.9 and panes 0.04 thick, the centre is at 0.915
  // and the pane spans 0.895 to 0.935.
  const float side = row.dims.width * row.cabin.width * 0.5f + p.size.x * 0.5f - 0.005f;
  const int n = std::max(1, p.count);
  const float each = p.size.z / F(n);
  out.mirror = true;
  for (int i = 0; i < n; ++i) {
    const float z = at.z - p.size.z * 0.5f + each * (F(i) + 0.5f);
    out.Add(p, {side, at.y + p.size.y * 0.5f, z}, {p.size.x, p.size.y, each * 0.8f});
  }
  out.mirror = false;
}

void Dome(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  // The three shares add up to 1, so the layers stack to exactly size.y. For a height of 1 they
  // end at 0.45, 0.8 and 1, each narrower than the one below and built from two crossed boxes.
  const float hs[3] = {0.45f, 0.35f, 0.2f};
  const float ws[3] = {1.f, 0.8f, 0.5f};
  float y = at.y;
  for (int i = 0; i < 3; ++i) {
    const float lh = p.size.y * hs[i];
    const Vec3 c{at.x, y + lh * 0.5f, at.z};
    out.Add(p, c, {p.size.x * ws[i], lh, p.size.z * ws[i] * 0.7f});
    out.Add(p, c, {p.size.x * ws[i] * 0.7f, lh, p.size.z * ws[i]});
    y += lh;
  }
}

void Tree(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  const Vec3 s = p.size;
  out.Box(at + Vec3(0.f, 0.08f, 0.f), {0.14f, 0.16f, 0.14f}, Tone::Custom, kTrunk);
  // Starts 0.02 below the top of the trunk, so no gap shows between them.
  float y = at.y + 0.14f;
  for (int i = 0; i < 3; ++i) {
    // The tiers shrink to 1, 0.7 and 0.4 of the size and are turned by 0, 30 and 60 degrees.
    // Together they take 0.81 of size.y, and the star stands on top of that.
    const float k = 1.f - 0.3f * F(i);
    const float lh = s.y * 0.27f;
    out.Box({at.x, y + lh * 0.5f, at.z}, {s.x * k, lh, s.z * k}, Tone::Custom, kFir, Yaw(F(i) * 30.f));
    y += lh;
  }
  out.Glow({at.x, y + 0.1f, at.z}, Vec3(0.2f), kStar, Yaw(45.f));
}

// Pictures as rows of characters, top row first; '#' is a lit pixel.
constexpr std::array<std::string_view, 8> kInvader = {
    "  #     #  ", "   #   #   ", "  #######  ", " ## ### ## ",
    "###########", "# ####### #", "# #     # #", "   ## ##   "};
// The column count is read from the first row, so the rows of a picture must all have the same
// length.
constexpr std::array<std::string_view, 5> kTwenty = {
    "### ###", "  # # #", "### # #", "#   # #", "### ###"};

void Pixels(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  // A count of 1 picks the number; other counts give the invader.
  const std::string_view* picture = p.count == 1 ? kTwenty.data() : kInvader.data();
  const int rows = static_cast<int>(p.count == 1 ? kTwenty.size() : kInvader.size());
  const int cols = static_cast<int>(picture[0].size());
  // The smaller of the two scales keeps the pixels square and the whole picture inside the part. A
  // size of 1.1 by 1.6 with 11 by 8 pixels gives 0.1.
  const float px = std::min(p.size.x / F(cols), p.size.z / F(rows));
  const Vec3 at = PartOrigin(row, p);
  for (int r = 0; r < rows; ++r) {
    // One box per run of lit pixels keeps the box count down.
    const std::string_view line = picture[static_cast<size_t>(r)];
    // Row 0 gets the largest z. With eight rows the centres run from 3.5 down to -3.5 pixels about
    // the origin, and the surface height is looked up for each row so the picture follows the
    // body.
    const float z = at.z + (F(rows) * 0.5f - F(r) - 0.5f) * px;
    const float y = SurfaceAt(row, p, z);
    int c = 0;
    while (c < cols) {
      if (line[static_cast<size_t>(c)] != '#') {
        ++c;
        continue;
      }
      int end = c;
      while (end < cols && line[static_cast<size_t>(end)] == '#') ++end;
      // c is the first lit pixel and end is one past the last. In "  #######  " they are 2 and 9,
      // which gives edges at -3.5 and 3.5 pixels and a single box.
      const float x0 = at.x + (F(c) - F(cols) * 0.5f) * px;
      const float x1 = at.x + (F(end) - F(cols) * 0.5f) * px;
      // Seen from above, +x is on the right and +z at the top of the picture.
      out.Add(p, {(x0 + x1) * 0.5f, y + kDecal * 0.5f, z}, {x1 - x0 - px * 0.1f, kDecal, px * 0.9f});
      c = end;
    }
  }
}

void Bands(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  const Vec3 at = PartOrigin(row, p);
  const int n = std::max(1, p.count);
  // Without a detail, a band takes half its share of the length, so bands and gaps are equal: four
  // bands over 2 are 0.25 thick and 0.5 apart.
  const float thick = p.detail > 0.f ? p.detail : p.size.z / F(2 * n);
  for (int i = 0; i < n; ++i) {
    const float z = at.z - p.size.z * 0.5f + p.size.z * (F(i) + 0.5f) / F(n);
    float width = p.size.x;
    if (p.anchor == Anchor::BodyTop) {
      for (const TopSegment& s : TopSegments(row)) {
        // Trims the band to the body below it so that it does not stick out at the sides. Both
        // ends count as inside, so a band centred on a joint takes the narrower width.
        if (z >= s.z0 && z <= s.z1) width = std::min(width, s.width);
      }
    }
    Decal(out, p, at.x, z, width, thick, SurfaceAt(row, p, z));
  }
}

void Spikes(CarBoxes& out, const CarPart& p) {
  const CarModelRow& row = out.row();
  const Vec3 at = PartOrigin(row, p);
  const int n = std::max(1, p.count);
  // Only parts on the front point forward; the rest, those on the rear included, stand upright. In
  // both cases size.z is the length of a spike and size.y its thickness.
  const bool forward = p.anchor == Anchor::Front;
  for (int i = 0; i < n; ++i) {
    const float x = at.x - p.size.x * 0.5f + p.size.x * (F(i) + 0.5f) / F(n);
    if (forward) {
      out.Add(p, {x, at.y, at.z + p.size.z * 0.5f - 0.05f}, {p.size.y, p.size.y, p.size.z}, Roll(45.f));
      // The tip is a thinner box that starts inside the main one, at 0.65 of the length, and ends
      // at 1.05. The 45 degree roll turns the square section into a diamond.
      out.Add(p, {x, at.y, at.z + p.size.z * 0.85f}, {p.size.y * 0.45f, p.size.y * 0.45f, p.size.z * 0.4f},
              Roll(45.f));
    } else {
      out.Add(p, {x, at.y + p.size.z * 0.5f, at.z}, {p.size.y, p.size.z, p.size.y}, Yaw(45.f));
    }
  }
}

void Speakers(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  const int n = std::max(1, p.count);
  const Vec3 s = p.size;
  for (int i = 0; i < n; ++i) {
    // Cabinets stand 1.05 widths apart, centred on the origin: two that are 0.6 wide lie at -0.315
    // and 0.315.
    const float x = at.x + (F(i) - F(n - 1) * 0.5f) * s.x * 1.05f;
    out.Add(p, {x, at.y + s.y * 0.5f, at.z}, s);
    out.Box({x, at.y + s.y + 0.01f, at.z}, {s.x * 0.72f, 0.03f, s.z * 0.72f}, Tone::Custom,
            kSpeakerCone);
    // Set higher than the cone so that its top stays visible from above.
    out.Box({x, at.y + s.y + 0.03f, at.z}, {s.x * 0.26f, 0.04f, s.z * 0.26f}, Tone::Accent);
  }
}

void Engine(CarBoxes& out, const CarPart& p) {
  const Vec3 at = PartOrigin(out.row(), p);
  const Vec3 s = p.size;
  out.Box(at + Vec3(0.f, s.y * 0.5f, 0.f), s, Tone::Custom, kDark);
  out.mirror = true;
  out.Add(p, at + Vec3(s.x * 0.3f, s.y + 0.04f, 0.f), {s.x * 0.26f, 0.08f, s.z * 0.8f});
  for (int i = 0; i < p.count; ++i) {
    const float z = at.z + s.z * (F(i) + 0.5f) / F(p.count) - s.z * 0.5f;
    // A side pipe starts 0.01 inside the block and reaches 0.29 out of it. count is the number per
    // side, and zero leaves them out.
    out.Add(p, {at.x + s.x * 0.5f + 0.14f, at.y + s.y * 0.45f, z}, {0.3f, 0.08f, 0.08f});
  }
  out.mirror = false;
  // A positive detail adds a scoop on top with a dark opening; its value has no other effect here.
  if (p.detail > 0.f) {
    out.Add(p, at + Vec3(0.f, s.y + 0.15f, 0.f), {s.x * 0.6f, 0.3f, s.z * 0.5f});
    out.Box(at + Vec3(0.f, s.y + 0.34f, 0.f), {s.x * 0.5f, 0.1f, s.z * 0.3f}, Tone::Custom, kDark);
  }
}

}  // namespace

Vec3 PartOrigin(const CarModelRow& row, const CarPart& part) {
  // Stripes keep their spacing in pos.x, so it is masked out here; otherwise the whole set would
  // be shifted sideways by it.
  return AnchorPoint(row, part.anchor) + part.pos * Vec3(part.kind == PartKind::Stripes ? 0.f : 1.f,
                                                         1.f, 1.f);
}

// Some names differ from their enumerators: LightBar gives "Siren", WindowRow gives "Windows" and
// None gives "Part". The return after the switch catches values outside the enum.
const char* PartKindName(PartKind kind) {
  switch (kind) {
    case PartKind::None: return "Part";
    case PartKind::Deco: return "Deco";
    case PartKind::Stripes: return "Stripes";
    case PartKind::Checker: return "Checker";
    case PartKind::Spoiler: return "Spoiler";
    case PartKind::RoofSign: return "RoofSign";
    case PartKind::LightBar: return "Siren";
    case PartKind::CargoBox: return "CargoBox";
    case PartKind::Flatbed: return "Flatbed";
    case PartKind::Ladder: return "Ladder";
    case PartKind::Blade: return "Blade";
    case PartKind::Wings: return "Wings";
    case PartKind::Propeller: return "Propeller";
    case PartKind::Dish: return "Dish";
    case PartKind::RoofRack: return "RoofRack";
    case PartKind::BullBar: return "BullBar";
    case PartKind::SpareTire: return "SpareTire";
    case PartKind::Exhaust: return "Exhaust";
    case PartKind::LampRow: return "LampRow";
    case PartKind::FairyLights: return "FairyLights";
    case PartKind::Spots: return "Spots";
    case PartKind::WindowRow: return "Windows";
    case PartKind::Dome: return "Dome";
    case PartKind::Tree: return "Tree";
    case PartKind::Pixels: return "Pixels";
    case PartKind::Bands: return "Bands";
    case PartKind::Spikes: return "Spikes";
    case PartKind::Speakers: return "Speakers";
    case PartKind::Engine: return "Engine";
  }
  return "Part";
}

// Sends the part to the builder for its kind. The builders expect out.mirror to be false on entry,
// and those that set it clear it before returning. A new kind needs a case here, or it adds no
// boxes, and one in PartKindName.
void AddPartBoxes(CarBoxes& out, const CarPart& part) {
  switch (part.kind) {
    case PartKind::None: return;
    case PartKind::Deco:
      out.mirror = part.mirror;
      out.Add(part, PartOrigin(out.row(), part), part.size);
      out.mirror = false;
      return;
    case PartKind::Stripes: return Stripes(out, part);
    case PartKind::Checker: return Checker(out, part);
    case PartKind::Spoiler: return Spoiler(out, part);
    case PartKind::RoofSign: return RoofSign(out, part);
    case PartKind::LightBar: return LightBar(out, part);
    case PartKind::CargoBox: return CargoBox(out, part);
    case PartKind::Flatbed: return Flatbed(out, part);
    case PartKind::Ladder: return Ladder(out, part);
    case PartKind::Blade: return Blade(out, part);
    case PartKind::Wings: return Wings(out, part);
    case PartKind::Propeller: return Propeller(out, part);
    case PartKind::Dish: return Dish(out, part);
    case PartKind::RoofRack: return RoofRack(out, part);
    case PartKind::BullBar: return BullBar(out, part);
    case PartKind::SpareTire: return SpareTire(out, part);
    case PartKind::Exhaust: return Exhaust(out, part);
    case PartKind::LampRow: return LampRow(out, part);
    case PartKind::FairyLights: return FairyLights(out, part);
    case PartKind::Spots: return Spots(out, part);
    case PartKind::WindowRow: return WindowRow(out, part);
    case PartKind::Dome: return Dome(out, part);
    case PartKind::Tree: return Tree(out, part);
    case PartKind::Pixels: return Pixels(out, part);
    case PartKind::Bands: return Bands(out, part);
    case PartKind::Spikes: return Spikes(out, part);
    case PartKind::Speakers: return Speakers(out, part);
    case PartKind::Engine: return Engine(out, part);
  }
}

}  // namespace pursuit::content
