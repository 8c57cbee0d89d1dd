/*
 * Collects the boxes of one car part into a lit and a glowing mesh, and works out from a model row
 * the heights and extents by which parts are placed. Box, Glow and Add all end in Put, which
 * shifts a box to the part's origin and adds its mirrored twin. The measurements build on each
 * other: TopAt searches TopSegments, CabinBase asks TopAt, and CabinTop and RoofPanel follow from
 * that, so a change to a body's segments moves what stands on it.
 */
#include "content/cars/car_boxes.h"

#include <algorithm>

#include "content/cars/car_texture.h"

namespace pursuit::content {

void CarBoxes::Put(BoxMeshBuilder& into, Vec3 center, Vec3 size, Quat rotation, Color color,
                   Vec2 uv) {
  BoxPart part;
  part.center = center - origin_;
  part.size = size;
  part.rotation = rotation;
  part.color = color;
  // Both corners of the rectangle are the same point, so the whole box samples one spot of the
  // texture and comes out in a single flat colour.
  part.uvRect = {uv.x, uv.y, uv.x, uv.y};
  into.AddBox(part);
  // The twin is reflected in car space, before the origin is taken off: with the origin at x 0.5,
  // a box at 0.7 is stored at 0.2 and its twin at -1.2.
  if (!mirror) return;
  // Mirrored across the car's middle: x flips, and so do turns about y and z.
  part.center = Vec3(-center.x, center.y, center.z) - origin_;
  part.rotation = Quat(rotation.w, rotation.x, -rotation.y, -rotation.z);
  into.AddBox(part);
}

void CarBoxes::Box(Vec3 center, Vec3 size, Tone tone, Color custom, Quat rotation) {
  // Painted tones take their colour from the texture, so the paint reaches them;
  // the rest sample the white cell and carry their colour in the vertices.
  if (tone == Tone::Custom) {
    Put(lit_, center, size, rotation, custom, UvOf(Tone::Custom));
  } else {
    Put(lit_, center, size, rotation, kWhite, UvOf(tone));
  }
}

void CarBoxes::Glow(Vec3 center, Vec3 size, Color color, Quat rotation) {
  Put(glow_, center, size, rotation, color, UvOf(Tone::Custom));
}

void CarBoxes::Add(const CarPart& part, Vec3 center, Vec3 size, Quat rotation) {
  // Glowing boxes sample the white cell, so a painted tone must be resolved to an actual colour
  // here; lit ones can leave that to the texture.
  if (part.glow) {
    Glow(center, size, PartColor(row_, part), rotation);
  } else {
    Box(center, size, part.tone, part.color, rotation);
  }
}

Color PartColor(const CarModelRow& row, const CarPart& part) {
  return part.tone == Tone::Custom ? part.color : ColorOf(row, part.tone);
}

// The list must run from front to back, since EndWidth takes its first and last entries for the
// car's two ends.
std::vector<TopSegment> TopSegments(const CarModelRow& row) {
  const float l = row.dims.length, w = row.dims.width, h = row.dims.height;
  const float floor = row.dims.rideHeight;
  switch (row.body) {
    case BodyShape::Box:
      return {{0.44f * l, 0.5f * l, 0.9f * w, floor + 0.94f * h},
              {-0.44f * l, 0.44f * l, w, floor + h},
              {-0.5f * l, -0.44f * l, 0.9f * w, floor + 0.94f * h}};
    case BodyShape::Wedge:
      return {{0.1f * l, 0.5f * l, 0.94f * w, floor + 0.62f * h},
              {-0.5f * l, 0.1f * l, w, floor + h}};
    case BodyShape::Round:
      // Only the highest of the three slabs counts; the lower shoulders beside it are left out.
      return {{-0.5f * l, 0.5f * l, 0.64f * w, floor + h}};
    case BodyShape::Cab: {
      const float cabRear = row.cabin.z - row.cabin.length * 0.5f - 0.05f;
      return {{cabRear, 0.5f * l, w, floor + h}, {-0.5f * l, cabRear, 0.8f * w, floor + 0.3f}};
    }
    case BodyShape::Plane:
      return {{0.3f * l, 0.5f * l, 0.75f * w, floor + 0.8f * h},
              {-0.3f * l, 0.3f * l, w, floor + h},
              {-0.5f * l, -0.3f * l, 0.5f * w, floor + 0.95f * h}};
    case BodyShape::Saucer:
      return {{-0.2f * l, 0.2f * l, w * 0.7f, floor + h}};
    case BodyShape::Formula:
      return {{-0.5f * l, 0.5f * l, 0.4f * w, floor + h}};
    case BodyShape::Slice: {
      std::vector<TopSegment> segs;
      // The loop goes from rear to front and inserts at the beginning, which gives the
      // front-to-back order. The widths fall from w at the rear through 0.78 w and 0.56 w to 0.34
      // w at the nose.
      for (int i = 0; i < 4; ++i) {
        const float z0 = -0.5f * l + l * 0.25f * static_cast<float>(i);
        segs.insert(segs.begin(), {z0, z0 + 0.25f * l, w * (1.f - 0.22f * static_cast<float>(i)),
                                   floor + h});
      }
      return segs;
    }
  }
  return {};
}

float TopAt(const CarModelRow& row, float z) {
  const auto segs = TopSegments(row);
  float best = row.dims.rideHeight + row.dims.height;
  float nearest = 1e9f;
  for (const TopSegment& s : segs) {
    // Where two segments meet, both include the edge and the front one wins, because it comes
    // first.
    if (z >= s.z0 && z <= s.z1) return s.top;
    // Outside all segments the nearest one decides. A saucer 4 long has a segment from -0.8 to
    // 0.8, so z 2 still gets that segment's top.
    const float d = std::min(std::abs(z - s.z0), std::abs(z - s.z1));
    if (d < nearest) {
      nearest = d;
      best = s.top;
    }
  }
  return best;
}

float EndWidth(const CarModelRow& row, bool front) {
  const auto segs = TopSegments(row);
  if (segs.empty()) return row.dims.width;
  return front ? segs.front().width : segs.back().width;
}

float CabinBase(const CarModelRow& row) { return TopAt(row, row.cabin.z); }

float CabinTop(const CarModelRow& row) {
  // Without a cabin the body's top at the car's middle stands in, whatever position the row's
  // cabin entry holds.
  if (row.cabin.shape == CabinShape::None) return TopAt(row, 0.f);
  return CabinBase(row) + row.cabin.height;
}

TopSegment RoofPanel(const CarModelRow& row) {
  const CarCabin& c = row.cabin;
  const float cw = row.dims.width * c.width;
  const float top = CabinTop(row);
  switch (c.shape) {
    case CabinShape::Box:
      return {c.z - c.length * 0.4f, c.z + c.length * 0.28f, cw, top};
    case CabinShape::Sloped:
      return {c.z - c.length * 0.26f, c.z + c.length * 0.16f, cw * 0.88f, top};
    case CabinShape::Van: {
      // The roof leaves a windscreen strip free at the front: a tenth of the cabin's length, but
      // at least 0.3. A cabin 2 long keeps 0.3, one 4 long keeps 0.4.
      const float glass = std::max(0.1f * c.length, 0.3f);
      return {c.z - c.length * 0.5f, c.z + c.length * 0.5f - glass, cw + 0.02f, top};
    }
    case CabinShape::Bubble:
      return {c.z - c.length * 0.275f, c.z + c.length * 0.275f, cw * 0.58f, top};
    case CabinShape::Canopy:
      return {c.z - c.length * 0.5f - 0.05f, c.z + c.length * 0.5f + 0.05f, cw + 0.1f, top};
    case CabinShape::None:
    case CabinShape::Open:
      break;
  }
  // Zero width tells the caller that there is no panel, while the height is still valid.
  return {0.f, 0.f, 0.f, top};
}

Vec3 AnchorPoint(const CarModelRow& row, Anchor anchor) {
  const float l = row.dims.length;
  const float mid = row.dims.rideHeight + row.dims.height * 0.5f;
  switch (anchor) {
    case Anchor::Ground: return kVecZero;
    case Anchor::BodyTop: return {0.f, TopAt(row, 0.f), 0.f};
    case Anchor::RoofTop:
      if (row.cabin.shape == CabinShape::None) return {0.f, TopAt(row, 0.f), 0.f};
      return {0.f, CabinTop(row), row.cabin.z};
    case Anchor::Front: return {0.f, mid, 0.5f * l};
    case Anchor::Rear: return {0.f, mid, -0.5f * l};
  }
  return kVecZero;
}

}  // namespace pursuit::content
