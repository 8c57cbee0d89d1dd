#include "content/pursuers/pursuer_models.h"

#include <string>

#include "engine/render/box_mesh_builder.h"

namespace pursuit::content {

namespace {

constexpr Color kGlass{0.12f, 0.16f, 0.22f};
constexpr Color kTyre{0.08f, 0.08f, 0.09f};
constexpr Color kLamp{1.f, 1.f, 1.f};
constexpr float kGroundGap = 0.2f;

void Wheels(BoxMeshBuilder& b, Vec3 s, int axles) {
  const float r = 0.35f + 0.08f * s.y;
  for (int i = 0; i < axles; ++i) {
    const float z =
        axles == 1 ? 0.f
                   : (static_cast<float>(i) / static_cast<float>(axles - 1) - 0.5f) * s.z * 0.62f;
    for (float x : {-1.f, 1.f})
      b.AddBox({x * (s.x * 0.5f - 0.08f), r, z}, {0.34f, 2.f * r, 2.f * r}, kTyre);
  }
}

void Sedan(BoxMeshBuilder& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  const float lower = s.y * 0.45f;
  b.AddBox({0, kGroundGap + lower * 0.5f, 0}, {s.x, lower, s.z}, k.paint);
  // Doors in the second colour: the classic two-tone patrol car.
  b.AddBox({0, kGroundGap + lower * 0.5f, -0.05f * s.z}, {s.x + 0.02f, lower * 0.7f, s.z * 0.42f},
           k.second);
  const float cabinH = s.y - lower - kGroundGap;
  const float cabinY = kGroundGap + lower + cabinH * 0.5f;
  b.AddBox({0, cabinY, -0.08f * s.z}, {s.x * 0.84f, cabinH, s.z * 0.46f}, k.paint);
  b.AddBox({0, cabinY, 0.16f * s.z}, {s.x * 0.78f, cabinH * 0.8f, 0.06f}, kGlass);   // windscreen
  b.AddBox({0, cabinY, -0.32f * s.z}, {s.x * 0.78f, cabinH * 0.8f, 0.06f}, kGlass);  // rear window
  for (float x : {-1.f, 1.f}) {
    b.AddBox({x * s.x * 0.425f, cabinY, -0.08f * s.z}, {0.04f, cabinH * 0.7f, s.z * 0.36f}, kGlass);
  }
  Wheels(b, s, 2);
}

void Van(BoxMeshBuilder& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  const float h = s.y - kGroundGap;
  b.AddBox({0, kGroundGap + h * 0.5f, -0.05f * s.z}, {s.x, h, s.z * 0.9f}, k.paint);
  b.AddBox({0, kGroundGap + h * 0.3f, 0.45f * s.z}, {s.x, h * 0.6f, s.z * 0.1f}, k.paint);  // nose
  b.AddBox({0, kGroundGap + h * 0.45f, -0.05f * s.z}, {s.x + 0.02f, h * 0.22f, s.z * 0.86f},
           k.second);
  b.AddBox({0, kGroundGap + h * 0.75f, 0.4f * s.z}, {s.x * 0.9f, h * 0.3f, 0.06f}, kGlass);
  Wheels(b, s, 2);
}

void Truck(BoxMeshBuilder& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  const float h = s.y - kGroundGap;
  b.AddBox({0, kGroundGap + h * 0.2f, 0}, {s.x * 0.9f, h * 0.4f, s.z}, k.second);  // chassis
  b.AddBox({0, kGroundGap + h * 0.62f, 0.34f * s.z}, {s.x, h * 0.76f, s.z * 0.3f}, k.paint);  // cab
  b.AddBox({0, kGroundGap + h * 0.85f, 0.49f * s.z}, {s.x * 0.86f, h * 0.26f, 0.06f}, kGlass);
  b.AddBox({0, kGroundGap + h * 0.55f, -0.17f * s.z}, {s.x, h * 0.9f, s.z * 0.64f},
           k.paint);  // armoured box
  b.AddBox({0, kGroundGap + h * 0.55f, -0.17f * s.z}, {s.x + 0.02f, h * 0.12f, s.z * 0.6f},
           k.second);
  Wheels(b, s, 3);
}

void Tank(BoxMeshBuilder& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  for (float x : {-1.f, 1.f}) b.AddBox({x * s.x * 0.38f, 0.4f, 0}, {s.x * 0.24f, 0.8f, s.z}, kTyre);
  b.AddBox({0, 0.8f, 0}, {s.x * 0.7f, 0.6f, s.z * 0.9f}, k.paint);
  b.AddBox({0, 1.3f, -0.1f * s.z}, {s.x * 0.5f, 0.5f, s.z * 0.4f}, k.second);  // turret
  b.AddBox({0, 1.32f, 0.32f * s.z}, {0.22f, 0.22f, s.z * 0.5f}, k.second);     // barrel
}

void Hover(BoxMeshBuilder& b, const PursuerKind& k) {
  const Vec3 s = k.size;
  b.AddBox({0, 0.55f, 0}, {s.x, 0.45f, s.z}, k.paint);
  b.AddBox({0, 0.35f, 0}, {s.x * 1.05f, 0.12f, s.z * 0.8f}, k.second);  // glowing skirt
  b.AddBox({0, 0.95f, -0.1f * s.z}, {s.x * 0.7f, 0.4f, s.z * 0.45f}, kGlass);
}

}  // namespace

PursuerMeshes BuildPursuerMeshes(const PursuerKind& kind) {
  const std::string name(kind.name);
  BoxMeshBuilder body, lampA, lampB, brake, head;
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
    // The bar sits on the roof, toward the front of the cabin.
    const float roof = kind.shape == PursuerShape::Hover ? 1.2f : s.y + 0.08f;
    const float z = kind.shape == PursuerShape::Truck ? 0.34f * s.z : -0.02f * s.z;
    lampA.AddBox({-s.x * 0.2f, roof, z}, {s.x * 0.34f, 0.16f, 0.3f}, kLamp);
    lampB.AddBox({s.x * 0.2f, roof, z}, {s.x * 0.34f, 0.16f, 0.3f}, kLamp);
    out.lampA = lampA.Build(name + "LampA");
    out.lampB = lampB.Build(name + "LampB");
  }
  return out;
}

}  // namespace pursuit::content
