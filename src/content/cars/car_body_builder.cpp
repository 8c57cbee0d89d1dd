// Body, cabin, lamps and wheels of a car model, from its row.
#include <algorithm>
#include <cmath>

#include "content/cars/car_boxes.h"

namespace pursuit::content {
namespace {

// These go with Tone::Custom, whose colour travels in the vertices instead of the texture, so a
// car's paint leaves these boxes unchanged.
constexpr Color kChassis{0.16f, 0.16f, 0.18f, 1.f};
constexpr Color kRubber{0.1f, 0.1f, 0.11f, 1.f};
constexpr Color kSeat{0.12f, 0.12f, 0.14f, 1.f};
constexpr Color kHelmet{0.96f, 0.96f, 0.96f, 1.f};

Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), kVecUp); }

// A bumper is 0.14 deep and centred 0.04 beyond the body's end, so it starts 0.03 inside the body
// and reaches 0.11 past it. The two widths are separate because a body may narrow towards the
// nose.
void Bumpers(CarBoxes& out, float frontWidth, float rearWidth) {
  const CarModelRow& r = out.row();
  const float y = r.dims.rideHeight + 0.12f;
  const float half = r.dims.length * 0.5f;
  out.Box({0.f, y, half + 0.04f}, {frontWidth * 0.92f, 0.2f, 0.14f}, Tone::Trim);
  out.Box({0.f, y, -half - 0.04f}, {rearWidth * 0.92f, 0.2f, 0.14f}, Tone::Trim);
}

}  // namespace

// TopSegments describes the top faces of these shapes with fractions of its own. A shape changed
// here has to be changed there too, or cabins, lamps and decals end up at the wrong height.
void AddBodyBoxes(CarBoxes& out) {
  const CarModelRow& r = out.row();
  const float l = r.dims.length, w = r.dims.width, h = r.dims.height;
  const float floor = r.dims.rideHeight;
  // A slab is centred on the car's middle and runs from z0 to z1, with z0 the rear one. A negative
  // `bottom` stands for the ride height; other values are absolute heights, not offsets from it.
  auto slab = [&](float width, float height, float z0, float z1, Tone tone = Tone::Main,
                  Color custom = kWhite, float bottom = -1.f) {
    const float b = bottom < 0.f ? floor : bottom;
    out.Box({0.f, b + height * 0.5f, (z0 + z1) * 0.5f}, {width, height, z1 - z0}, tone, custom);
  };
  switch (r.body) {
    case BodyShape::Box:
      // Two overlapping slabs round the corners off when seen from above.
      slab(w, h, -0.44f * l, 0.44f * l);
      slab(0.9f * w, 0.94f * h, -0.5f * l, 0.5f * l);
      Bumpers(out, 0.9f * w, 0.9f * w);
      break;
    case BodyShape::Wedge:
      slab(w, h, -0.5f * l, 0.1f * l);
      slab(0.94f * w, 0.62f * h, 0.1f * l, 0.5f * l);
      slab(0.8f * w, 0.45f * h, 0.45f * l, 0.53f * l);
      Bumpers(out, 0.8f * w, w);
      break;
    case BodyShape::Round:
      // The wider a slab, the shorter and lower it is. Only the narrowest reaches both ends and
      // the full height, so the outline tapers towards the ends and the shoulders step down.
      slab(w, 0.72f * h, -0.35f * l, 0.35f * l);
      slab(0.84f * w, 0.88f * h, -0.43f * l, 0.43f * l);
      slab(0.64f * w, h, -0.5f * l, 0.5f * l);
      break;
    case BodyShape::Cab: {
      // The cab's rear wall stands 0.05 behind the cabin: with the cabin at z 1 and 1.4 long, at
      // 0.25. The low chassis runs 0.1 further forward into the cab so that no gap opens between
      // them. TopSegments repeats this formula.
      const float cabRear = r.cabin.z - r.cabin.length * 0.5f - 0.05f;
      slab(0.8f * w, 0.3f, -0.5f * l, cabRear + 0.1f, Tone::Custom, kChassis);
      slab(w, h, cabRear, 0.5f * l);
      out.Box({0.f, floor + 0.12f, 0.5f * l + 0.04f}, {w * 0.96f, 0.22f, 0.14f}, Tone::Trim);
      out.Box({0.f, floor + 0.15f, -0.5f * l - 0.03f}, {w * 0.9f, 0.16f, 0.1f}, Tone::Custom,
              kChassis);
      break;
    }
    case BodyShape::Plane:
      slab(w, h, -0.3f * l, 0.3f * l);
      slab(0.75f * w, 0.8f * h, 0.3f * l, 0.5f * l, Tone::Main, kWhite, floor + 0.1f * h);
      // The tail's underside is raised: it fills the span from 0.35 to 0.95 of the body height, so
      // the rear tapers mostly from below.
      slab(0.5f * w, 0.6f * h, -0.5f * l, -0.3f * l, Tone::Main, kWhite, floor + 0.35f * h);
      break;
    case BodyShape::Saucer: {
      // Four slabs turned by 45 degrees make an octagonal disc.
      const float d = w;
      // An octagon as wide as d has sides of about 0.414 d, the width of each slab; turns of 0,
      // 45, 90 and 135 degrees supply all eight sides. The upper disc is the same at 0.7 of the
      // size, hence 0.29. Only the row's width counts, not its length.
      for (int i = 0; i < 4; ++i) {
        out.Box({0.f, floor + 0.25f * h, 0.f}, {d * 0.414f, 0.5f * h, d}, Tone::Main, kWhite,
                Yaw(45.f * static_cast<float>(i)));
        out.Box({0.f, floor + 0.75f * h, 0.f}, {d * 0.29f, 0.5f * h, d * 0.7f}, Tone::Second,
                kWhite, Yaw(45.f * static_cast<float>(i)));
      }
      break;
    }
    case BodyShape::Formula:
      slab(0.4f * w, h, -0.5f * l, 0.5f * l);
      slab(w, 0.7f * h, -0.3f * l, 0.1f * l);
      slab(0.24f * w, 0.6f * h, 0.5f * l, 0.56f * l, Tone::Main, kWhite, floor + 0.2f * h);
      break;
    case BodyShape::Slice:
      // Built straight from the measured segments, so the boxes and the heights read from them
      // cannot drift apart.
      for (const TopSegment& s : TopSegments(r)) slab(s.width, h, s.z0, s.z1);
      break;
  }
}

// Every cabin stands on CabinBase and is `ch` high. The roof plates take their extent from
// RoofPanel, the same source that stripes over the roof use, so both keep to one outline.
void AddCabinBoxes(CarBoxes& out) {
  const CarModelRow& r = out.row();
  const CarCabin& c = r.cabin;
  const float cw = r.dims.width * c.width;
  const float y0 = CabinBase(r);
  const float z = c.z, cl = c.length, ch = c.height;
  const Tone roof = c.roof;
  // The mirror flag stays set until it is cleared, so it goes back to false here; otherwise later
  // boxes would get twins as well.
  auto mirrors = [&] {
    out.mirror = true;
    out.Box({r.dims.width * 0.5f + 0.05f, y0 + 0.12f, z + cl * 0.36f}, {0.16f, 0.09f, 0.1f},
            Tone::Main);
    out.mirror = false;
  };
  switch (c.shape) {
    case CabinShape::None:
      break;
    case CabinShape::Box: {
      const TopSegment p = RoofPanel(r);
      // The glass stops 0.06 below the cabin's top and the roof plate is 0.07 thick, so they
      // overlap by 0.01. With a height of 0.5 the glass ends at 0.44 and the roof fills 0.43 to
      // 0.5.
      out.Box({0.f, y0 + (ch - 0.06f) * 0.5f, z}, {cw, ch - 0.06f, cl}, Tone::Glass);
      out.Box({0.f, y0 + ch - 0.035f, (p.z0 + p.z1) * 0.5f}, {p.width + 0.02f, 0.07f, p.z1 - p.z0},
              roof);
      mirrors();
      break;
    }
    case CabinShape::Sloped: {
      const TopSegment p = RoofPanel(r);
      out.Box({0.f, y0 + ch * 0.275f, z}, {cw, ch * 0.55f, cl}, Tone::Glass);
      // The upper glass is shorter and shifted back, so it steps in by 0.2 of the cabin's length
      // at the front but only 0.1 at the rear. It starts at 0.525 of the height, just inside the
      // lower glass that ends at 0.55.
      out.Box({0.f, y0 + ch * 0.75f, z - cl * 0.05f}, {cw * 0.9f, ch * 0.45f, cl * 0.7f},
              Tone::Glass);
      out.Box({0.f, y0 + ch - 0.025f, (p.z0 + p.z1) * 0.5f}, {p.width, 0.05f, p.z1 - p.z0}, roof);
      mirrors();
      break;
    }
    case CabinShape::Van: {
      const TopSegment p = RoofPanel(r);
      out.Box({0.f, y0 + (ch - 0.06f) * 0.5f, z}, {cw, ch - 0.06f, cl}, Tone::Glass);
      out.Box({0.f, y0 + ch - 0.035f, (p.z0 + p.z1) * 0.5f}, {p.width, 0.07f, p.z1 - p.z0}, roof);
      mirrors();
      break;
    }
    case CabinShape::Bubble: {
      // Stacked layers, each a cross of two slabs for a rounder outline.
      const float hs[3] = {0.45f, 0.35f, 0.2f};
      // The layer heights add up to 1, so the stack ends exactly at the cabin's top. The last
      // width and length, 0.58 and 0.55, are also what RoofPanel uses for this shape; change them
      // together.
      const float ws[3] = {1.f, 0.82f, 0.58f};
      const float ls[3] = {1.f, 0.8f, 0.55f};
      float y = y0;
      for (int i = 0; i < 3; ++i) {
        // The lowest layer stays glass whatever the roof's tone, so a painted bubble still shows
        // windows.
        const Tone tone = (i == 0 || roof == Tone::Glass) ? Tone::Glass : roof;
        const float lh = ch * hs[i];
        out.Box({0.f, y + lh * 0.5f, z}, {cw * ws[i], lh, cl * ls[i] * 0.8f}, tone);
        out.Box({0.f, y + lh * 0.5f, z}, {cw * ws[i] * 0.8f, lh, cl * ls[i]}, tone);
        y += lh;
      }
      break;
    }
    case CabinShape::Open: {
      out.Box({0.f, y0 + ch * 0.35f, z + cl * 0.5f}, {cw, ch * 0.7f, 0.06f}, Tone::Glass);
      out.Box({0.f, y0 + 0.08f, z + cl * 0.4f}, {cw, 0.16f, 0.22f}, Tone::Custom, kSeat);
      if (cw < 0.9f) {
        // One seat: a driver's helmet is what shows from above.
        out.Box({0.f, y0 + 0.15f, z - cl * 0.1f}, {cw * 0.6f, 0.3f, 0.45f}, Tone::Accent);
        out.Box({0.f, y0 + 0.42f, z}, {0.3f, 0.28f, 0.32f}, Tone::Custom, kHelmet);
      } else {
        // Two front seats, each from 0.06 to 0.42 of the cabin's width off the middle, with a
        // bench across the full width behind them.
        out.mirror = true;
        out.Box({cw * 0.24f, y0 + 0.17f, z - cl * 0.1f}, {cw * 0.36f, 0.34f, 0.45f}, Tone::Accent);
        out.mirror = false;
        out.Box({0.f, y0 + 0.15f, z - cl * 0.4f}, {cw, 0.3f, 0.4f}, Tone::Accent);
      }
      break;
    }
    case CabinShape::Canopy: {
      const TopSegment p = RoofPanel(r);
      // Two posts are given and mirrored, which makes the four that carry the roof.
      out.mirror = true;
      out.Box({cw * 0.47f, y0 + ch * 0.5f, z + cl * 0.45f}, {0.06f, ch, 0.06f}, Tone::Custom,
              kChassis);
      out.Box({cw * 0.47f, y0 + ch * 0.5f, z - cl * 0.45f}, {0.06f, ch, 0.06f}, Tone::Custom,
              kChassis);
      out.mirror = false;
      out.Box({0.f, y0 + ch - 0.04f, z}, {p.width, 0.08f, p.z1 - p.z0}, roof);
      out.Box({0.f, y0 + ch * 0.35f, z + cl * 0.47f}, {cw * 0.9f, ch * 0.45f, 0.04f}, Tone::Glass);
      break;
    }
  }
}

void AddLampBoxes(CarBoxes& out) {
  const CarModelRow& r = out.row();
  const float half = r.dims.length * 0.5f;
  for (int end = 0; end < 2; ++end) {
    const bool front = end == 0;
    const float zEnd = front ? half : -half;
    // Sampled just inside the end, so the lookup falls within the end segment and not on its very
    // edge.
    const float top = TopAt(r, zEnd * 0.999f);
    const float width = EndWidth(r, front);
    const Color color = front ? r.lights.head : r.lights.tail;
    // A lamp is 0.1 deep and 0.1 or 0.07 high, centred 0.04 inside the end and 0.04 below the top.
    // The deeper size pokes out by 0.01 past the end, which keeps its face clear of the body's.
    const float z = zEnd + (front ? -0.04f : 0.04f);
    const float y = top - 0.04f;
    switch (r.lights.style) {
      case LightStyle::Pair: {
        const float lw = std::min(0.34f, width * 0.25f);
        out.mirror = true;
        out.Glow({width * 0.5f - lw * 0.5f - 0.06f, y, z}, {lw, 0.1f, 0.1f}, color);
        out.mirror = false;
        break;
      }
      case LightStyle::Quad: {
        // With an end width of 1.6 each lamp is 0.16 wide, and the pair on one side covers 0.58 to
        // 0.74 and 0.36 to 0.52: 0.06 is left to the edge and between them. Narrow ends shrink the
        // lamps instead.
        const float lw = std::min(0.16f, width * 0.12f);
        out.mirror = true;
        out.Glow({width * 0.5f - lw * 0.5f - 0.06f, y, z}, {lw, 0.1f, 0.1f}, color);
        out.Glow({width * 0.5f - lw * 1.5f - 0.12f, y, z}, {lw, 0.1f, 0.1f}, color);
        out.mirror = false;
        break;
      }
      case LightStyle::Bar:
        out.Glow({0.f, y, z}, {width * 0.84f, 0.07f, 0.1f}, color);
        break;
    }
  }
}

// Built around the origin, because the wheel's object stands at the axle; the same mesh can then
// serve several wheels.
void AddWheelBoxes(CarBoxes& out, float radius, float width) {
  const CarModelRow& r = out.row();
  // A tyre as two crossed slabs (a chamfered square seen from the side) and a hub.
  out.Box(kVecZero, {width, radius * 2.f, radius * 1.3f}, Tone::Custom, kRubber);
  out.Box(kVecZero, {width, radius * 1.3f, radius * 2.f}, Tone::Custom, kRubber);
  // The hub is 0.02 wider than the tyre, so it shows by 0.01 on both sides and does not flicker
  // against the rubber.
  out.Box(kVecZero, {width + 0.02f, radius * 0.9f, radius * 0.9f}, Tone::Custom, r.wheels.hub);
}

void AddTrackBoxes(CarBoxes& out, float radius, float width, float length) {
  const CarModelRow& r = out.row();
  const float h = radius * 2.f;
  // The full-height slab is shorter than the track by half its height, and the lower one has the
  // full length, which bevels both ends.
  out.Box({0.f, 0.f, 0.f}, {width, h, length - h * 0.5f}, Tone::Custom, kRubber);
  out.Box({0.f, 0.f, 0.f}, {width, h * 0.7f, length}, Tone::Custom, kRubber);
  // Tread bars across the top, which is what shows from above.
  const int bars = std::max(3, static_cast<int>(length / 0.45f));
  // A track 3 long gets 6 bars, 0.5 apart before scaling, with the first centre at -1.25. The
  // factor 0.92 draws that in to -1.15, away from the bevelled ends.
  for (int i = 0; i < bars; ++i) {
    const float z = -length * 0.5f + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(bars);
    out.Box({0.f, h * 0.5f, z * 0.92f}, {width + 0.02f, 0.04f, 0.12f}, Tone::Custom, r.wheels.hub);
  }
}

}  // namespace pursuit::content
