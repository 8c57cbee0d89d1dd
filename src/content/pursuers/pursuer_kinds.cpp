#include "content/pursuers/pursuer_kinds.h"

#include "enemies/cop_ai.h"

namespace pursuit::content {

namespace {

constexpr Color kRed{1.f, 0.12f, 0.1f};
constexpr Color kBlue{0.15f, 0.35f, 1.f};
constexpr Color kPoliceWhite{0.93f, 0.94f, 0.96f};
constexpr Color kPoliceBlack{0.1f, 0.11f, 0.14f};

void Plain(CopAI&) {}
void Compact(CopAI& a) {
  a.rotSpeed = 5.f;
  a.friction = 2.1f;
}
void Muscle(CopAI& a) {
  a.rotSpeed = 3.2f;
  a.mirrorPlayerSpeed = true;
}
void Van(CopAI& a) {
  a.rotSpeed = 2.6f;
  a.manualSpeed = true;
  a.minMax = {6.f, 10.f};
}
void Swat(CopAI& a) {
  a.rotSpeed = 2.2f;
  a.manualSpeed = true;
  a.minMax = {7.f, 12.f};
  a.tiltAngle = 5.f;
}
void Tank(CopAI& a) {
  a.rotSpeed = 1.2f;
  a.manualSpeed = true;
  a.minMax = {3.f, 5.f};
  a.tiltAngle = 0.f;
}
void Jumper(CopAI& a) {
  a.jumper = true;
  a.jumpCondition = JumpCondition::playerNear;
}
void Hopper(CopAI& a) {
  a.jumper = true;
  a.jumpCondition = JumpCondition::continuous;
  a.jumpRate = 0.8f;
  a.jumpHeight = 5.f;
}
void Kamikaze(CopAI& a) {
  a.kamikaze = true;
  a.speed = 22.f;
}
void Zigzag(CopAI& a) {
  a.movementOverride = MovementOverride::zigzag;
  a.manualSpeed = true;
  a.minMax = {9.f, 9.f};
  a.speed = 9.f;
}
void Circler(CopAI& a) {
  a.movementOverride = MovementOverride::circle;
  a.manualSpeed = true;
  a.minMax = {10.f, 10.f};
}
void Sine(CopAI& a) {
  a.movementOverride = MovementOverride::sine;
  a.manualSpeed = true;
  a.minMax = {10.f, 10.f};
}
void Roadblock(CopAI& a) { a.movementOverride = MovementOverride::stopNear; }
void Mirror(CopAI& a) { a.movementOverride = MovementOverride::turnNear; }
// The hover police take two hits, but they float: less grip than a patrol car,
// so they slide wide in a turn and top out lower (16 x 1.7 = 27 units a second
// against the patrol car's 30). With the patrol car's grip or more, the first
// of them, which waits behind the start, rams a car that cannot out-turn it
// within three seconds.
void Future(CopAI& a) {
  a.friction = 1.7f;
  a.sideFriction = 0.7f;
}

}  // namespace

const std::array<PursuerKind, kPursuerKindCount>& PursuerKinds() {
  // One row per kind: name, shape, size (w, h, l), paint, second colour, lamps and
  // their colours, mass, hit points, driving settings.
  // clang-format off
  static const std::array<PursuerKind, kPursuerKindCount> kinds{{
      {"PoliceCar", PursuerShape::Sedan, {1.8f, 1.3f, 3.8f}, kPoliceWhite, kPoliceBlack,
       PursuerLamps::LightBar, kRed, kBlue, 1.f, 1, Plain},
      {"PoliceCompact", PursuerShape::Sedan, {1.5f, 1.15f, 3.0f}, kPoliceWhite, kBlue,
       PursuerLamps::LightBar, kRed, kBlue, 0.8f, 1, Compact},
      {"PoliceMuscle", PursuerShape::Sedan, {2.0f, 1.2f, 4.4f}, kPoliceBlack, kPoliceWhite,
       PursuerLamps::LightBar, kRed, kBlue, 1.3f, 1, Muscle},
      {"PoliceVan", PursuerShape::Van, {2.1f, 2.0f, 4.6f}, kPoliceWhite, kBlue,
       PursuerLamps::LightBar, kRed, kBlue, 2.f, 2, Van},
      {"SwatTruck", PursuerShape::Truck, {2.4f, 2.3f, 5.6f}, {0.12f, 0.14f, 0.2f},
       {0.3f, 0.32f, 0.36f}, PursuerLamps::LightBar, kBlue, kBlue, 4.f, 3, Swat},
      {"Tank", PursuerShape::Tank, {2.8f, 1.6f, 5.2f}, {0.32f, 0.38f, 0.22f},
       {0.22f, 0.26f, 0.16f}, PursuerLamps::None, kRed, kRed, 8.f, 4, Tank},
      {"JumperCop", PursuerShape::Sedan, {1.7f, 1.2f, 3.5f}, {1.f, 0.8f, 0.1f}, kPoliceBlack,
       PursuerLamps::LightBar, kRed, kBlue, 1.f, 1, Jumper},
      {"HopperCop", PursuerShape::Sedan, {1.5f, 1.2f, 3.0f}, {0.95f, 0.45f, 0.1f}, kPoliceBlack,
       PursuerLamps::LightBar, kRed, kRed, 0.8f, 1, Hopper},
      {"KamikazeCar", PursuerShape::Sedan, {1.7f, 1.1f, 4.0f}, {0.8f, 0.1f, 0.1f}, kPoliceBlack,
       PursuerLamps::LightBar, kRed, kRed, 1.f, 1, Kamikaze},
      {"ZigzagCop", PursuerShape::Sedan, {1.8f, 1.3f, 3.8f}, {0.2f, 0.7f, 0.3f}, kPoliceWhite,
       PursuerLamps::LightBar, kRed, kBlue, 1.f, 1, Zigzag},
      {"CirclerCop", PursuerShape::Sedan, {1.8f, 1.3f, 3.8f}, {0.55f, 0.25f, 0.8f}, kPoliceWhite,
       PursuerLamps::LightBar, kRed, kBlue, 1.f, 1, Circler},
      {"SineCop", PursuerShape::Sedan, {1.8f, 1.3f, 3.8f}, {0.1f, 0.6f, 0.75f}, kPoliceWhite,
       PursuerLamps::LightBar, kRed, kBlue, 1.f, 1, Sine},
      {"RoadblockCop", PursuerShape::Van, {2.1f, 1.9f, 4.2f}, kPoliceBlack, {0.95f, 0.8f, 0.1f},
       PursuerLamps::LightBar, kRed, kBlue, 2.f, 2, Roadblock},
      {"MirrorCop", PursuerShape::Sedan, {1.8f, 1.3f, 3.8f}, {0.7f, 0.72f, 0.78f}, kPoliceBlack,
       PursuerLamps::LightBar, kRed, kBlue, 1.f, 1, Mirror},
      {"FuturePolice", PursuerShape::Hover, {1.9f, 1.0f, 4.0f}, {0.85f, 0.9f, 0.95f},
       {0.1f, 0.9f, 0.95f}, PursuerLamps::LightBar, {0.1f, 1.f, 1.f}, {1.f, 0.2f, 0.9f}, 1.f, 2,
       Future},
  }};
  // clang-format on
  return kinds;
}

}  // namespace pursuit::content
