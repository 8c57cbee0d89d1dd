#include "content/pursuers/pursuer_models.h"

#include <algorithm>
#include <string>

#include "engine/render/box_mesh_builder.h"

namespace pursuit::content {

namespace {

constexpr Color kGlass{0.12f, 0.16f, 0.22f};
constexpr Color kTyre{0.08f, 0.08f, 0.09f};
constexpr Color kLamp{1.f, 1.f, 1.f};
constexpr float kGroundGap = 0.2f;
// The dark rim round every body, so that a white patrol car still reads on snow
// or a bright floor: a dark copy of each box of the silhouette, this much wider on
// every side and its top this much under the lowest of them, so that from above
// it shows only as a ring round the body and never over its own paint.
constexpr Color kOutline{0.03f, 0.035f, 0.05f};
constexpr float kOutlineMargin = 0.2f;
constexpr float kOutlineDrop = 0.06f;
constexpr float kOutlineFloor = 0.04f;
// A box is part of the silhouette when it spans this share of the body's width or
// length; the boxes inside it (a cabin, a turret) get no copy, which would cover
// the paint round them.
constexpr float kSilhouetteShare = 0.9f;

// Collects a body's boxes in the palette it is built in.
struct Boxes {
  std::vector<BoxPart>& out;
  const BodyPalette& c;
  void AddBox(Vec3 center, Vec3 size, Color color) {
    BoxPart part;
    part.center = center;
    part.size = size;
    part.color = color;
    out.push_back(part);
  }
};

void Wheels(Boxes& b, Vec3 s, int axles) {
  const float r = 0.35f + 0.08f * s.y;
  for (int i = 0; i < axles; ++i) {
    const float z =
        axles == 1 ? 0.f
                   : (static_cast<float>(i) / static_cast<float>(axles - 1) - 0.5f) * s.z * 0.62f;
    for (float x : {-1.f, 1.f})
      b.AddBox({x * (s.x * 0.5f - 0.08f), r, z}, {0.34f, 2.f * r, 2.f * r}, b.c.tyre);
  }
}

void Sedan(Boxes& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  const float lower = s.y * 0.45f;
  b.AddBox({0, kGroundGap + lower * 0.5f, 0}, {s.x, lower, s.z}, b.c.paint);
  // Doors in the second colour: the classic two-tone patrol car.
  b.AddBox({0, kGroundGap + lower * 0.5f, -0.05f * s.z}, {s.x + 0.02f, lower * 0.7f, s.z * 0.42f},
           b.c.second);
  const float cabinH = s.y - lower - kGroundGap;
  const float cabinY = kGroundGap + lower + cabinH * 0.5f;
  b.AddBox({0, cabinY, -0.08f * s.z}, {s.x * 0.84f, cabinH, s.z * 0.46f}, b.c.paint);
  b.AddBox({0, cabinY, 0.16f * s.z}, {s.x * 0.78f, cabinH * 0.8f, 0.06f}, b.c.glass);  // windscreen
  b.AddBox({0, cabinY, -0.32f * s.z}, {s.x * 0.78f, cabinH * 0.8f, 0.06f},
           b.c.glass);  // rear window
  for (float x : {-1.f, 1.f}) {
    b.AddBox({x * s.x * 0.425f, cabinY, -0.08f * s.z}, {0.04f, cabinH * 0.7f, s.z * 0.36f},
             b.c.glass);
  }
  Wheels(b, s, 2);
}

void Van(Boxes& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  const float h = s.y - kGroundGap;
  b.AddBox({0, kGroundGap + h * 0.5f, -0.05f * s.z}, {s.x, h, s.z * 0.9f}, b.c.paint);
  b.AddBox({0, kGroundGap + h * 0.3f, 0.45f * s.z}, {s.x, h * 0.6f, s.z * 0.1f},
           b.c.paint);  // nose
  b.AddBox({0, kGroundGap + h * 0.45f, -0.05f * s.z}, {s.x + 0.02f, h * 0.22f, s.z * 0.86f},
           b.c.second);
  b.AddBox({0, kGroundGap + h * 0.75f, 0.4f * s.z}, {s.x * 0.9f, h * 0.3f, 0.06f}, b.c.glass);
  Wheels(b, s, 2);
}

void Truck(Boxes& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  const float h = s.y - kGroundGap;
  b.AddBox({0, kGroundGap + h * 0.2f, 0}, {s.x * 0.9f, h * 0.4f, s.z}, b.c.second);  // chassis
  b.AddBox({0, kGroundGap + h * 0.62f, 0.34f * s.z}, {s.x, h * 0.76f, s.z * 0.3f},
           b.c.paint);  // cab
  b.AddBox({0, kGroundGap + h * 0.85f, 0.49f * s.z}, {s.x * 0.86f, h * 0.26f, 0.06f}, b.c.glass);
  b.AddBox({0, kGroundGap + h * 0.55f, -0.17f * s.z}, {s.x, h * 0.9f, s.z * 0.64f},
           b.c.paint);  // armoured box
  b.AddBox({0, kGroundGap + h * 0.55f, -0.17f * s.z}, {s.x + 0.02f, h * 0.12f, s.z * 0.6f},
           b.c.second);
  Wheels(b, s, 3);
}

void Tank(Boxes& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  for (float x : {-1.f, 1.f})
    b.AddBox({x * s.x * 0.38f, 0.4f, 0}, {s.x * 0.24f, 0.8f, s.z}, b.c.tyre);
  b.AddBox({0, 0.8f, 0}, {s.x * 0.7f, 0.6f, s.z * 0.9f}, b.c.paint);
  b.AddBox({0, 1.3f, -0.1f * s.z}, {s.x * 0.5f, 0.5f, s.z * 0.4f}, b.c.second);  // turret
  b.AddBox({0, 1.32f, 0.32f * s.z}, {0.22f, 0.22f, s.z * 0.5f}, b.c.second);     // barrel
}

void Hover(Boxes& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  b.AddBox({0, 0.55f, 0}, {s.x, 0.45f, s.z}, b.c.paint);
  b.AddBox({0, 0.35f, 0}, {s.x * 1.05f, 0.12f, s.z * 0.8f}, b.c.second);  // glowing skirt
  b.AddBox({0, 0.95f, -0.1f * s.z}, {s.x * 0.7f, 0.4f, s.z * 0.45f}, b.c.glass);
}

bool IsSilhouette(const BoxPart& part, const PursuerKind& kind, const BodyPalette& palette) {
  if (part.color == palette.glass) return false;
  return part.size.x >= kind.size.x * kSilhouetteShare ||
         part.size.z >= kind.size.z * kSilhouetteShare;
}

}  // namespace

std::vector<BoxPart> PursuerOutlineBoxes(const PursuerKind& kind,
                                         const std::vector<BoxPart>& body) {
  const BodyPalette palette = OwnPalette(kind);
  // One height for the whole rim, under the lowest top of the silhouette, so
  // that no box's copy covers a lower box beside it (a van's nose).
  float rimTop = 1e9f;
  for (const BoxPart& part : body) {
    if (IsSilhouette(part, kind, palette))
      rimTop = std::min(rimTop, part.center.y + part.size.y * 0.5f - kOutlineDrop);
  }
  std::vector<BoxPart> out;
  if (rimTop <= kOutlineFloor) return out;
  for (const BoxPart& part : body) {
    if (!IsSilhouette(part, kind, palette)) continue;
    BoxPart rim = part;
    rim.center.y = (rimTop + kOutlineFloor) * 0.5f;
    rim.size = {part.size.x + 2.f * kOutlineMargin, rimTop - kOutlineFloor,
                part.size.z + 2.f * kOutlineMargin};
    rim.color = kOutline;
    out.push_back(rim);
  }
  return out;
}

BodyPalette OwnPalette(const PursuerKind& kind) { return {kind.paint, kind.second, kGlass, kTyre}; }

std::vector<BoxPart> PursuerBodyBoxes(const PursuerKind& kind, const BodyPalette& palette) {
  std::vector<BoxPart> out;
  Boxes body{out, palette};
  switch (kind.shape) {
    case PursuerShape::Sedan:
      Sedan(body, kind);
      break;
    case PursuerShape::Van:
      Van(body, kind);
      break;
    case PursuerShape::Truck:
      Truck(body, kind);
      break;
    case PursuerShape::Tank:
      Tank(body, kind);
      break;
    case PursuerShape::Hover:
      Hover(body, kind);
      break;
  }
  return out;
}

Vec3 PursuerLightBarCentre(const PursuerKind& kind) {
  // The bar sits on the roof, toward the front of the cabin (over the cab of a truck).
  const float roof = kind.shape == PursuerShape::Hover ? 1.2f : kind.size.y + 0.08f;
  const float z = kind.shape == PursuerShape::Truck ? 0.34f * kind.size.z : -0.02f * kind.size.z;
  return {0.f, roof, z};
}

PursuerMeshes BuildPursuerMeshes(const PursuerKind& kind) {
  const std::string name(kind.name);
  BoxMeshBuilder body, lampA, lampB, brake, head;
  const std::vector<BoxPart> boxes = PursuerBodyBoxes(kind, OwnPalette(kind));
  for (const BoxPart& part : boxes) body.AddBox(part);
  // In the body's own mesh: no extra object or draw for the rim.
  for (const BoxPart& part : PursuerOutlineBoxes(kind, boxes)) body.AddBox(part);
  const Vec3 s = kind.size;
  const float front = s.z * 0.5f + 0.02f;
  const float lampY = kind.shape == PursuerShape::Tank ? 0.9f : kGroundGap + s.y * 0.3f;
  for (float x : {-1.f, 1.f}) {
    head.AddBox({x * s.x * 0.32f, lampY, front}, {s.x * 0.2f, 0.16f, 0.06f}, kLamp);
    brake.AddBox({x * s.x * 0.34f, lampY, -front}, {s.x * 0.2f, 0.16f, 0.06f}, kLamp);
  }
  PursuerMeshes out;
  out.body = body.Build(name + "Body");
  out.brakeLamps = brake.Build(name + "BrakeLamps");
  out.headLamps = head.Build(name + "HeadLamps");
  if (kind.lamps == PursuerLamps::LightBar) {
    const Vec3 bar = PursuerLightBarCentre(kind);
    lampA.AddBox(bar + Vec3{-s.x * 0.2f, 0.f, 0.f}, {s.x * 0.34f, 0.16f, 0.3f}, kLamp);
    lampB.AddBox(bar + Vec3{s.x * 0.2f, 0.f, 0.f}, {s.x * 0.34f, 0.16f, 0.3f}, kLamp);
    out.lampA = lampA.Build(name + "LampA");
    out.lampB = lampB.Build(name + "LampB");
  }
  return out;
}

}  // namespace pursuit::content
