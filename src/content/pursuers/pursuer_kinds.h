#pragma once
// The pursuer kinds as data: one row per kind, giving its model (shape,
// proportions, paint, lamps) and how it drives (the CopAI settings that make
// it a van, a jumper, a kamikaze or a circler). The model builder and the
// template maker turn a row into a template; headless code reads the numbers.
#include <array>
#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace pursuit {
class CopAI;
namespace content {

enum class PursuerShape { Sedan, Van, Truck, Tank, Hover };
// What flashes: a bar of two lamps on the roof, or nothing (the tank).
enum class PursuerLamps { LightBar, None };

struct PursuerKind {
  std::string_view name;
  PursuerShape shape;
  Vec3 size;  // width, height, length of the body
  Color paint, second;
  PursuerLamps lamps;
  Color lampA, lampB;
  float mass;
  // Most pursuers are wrecked by their first bump; the heavy units take a few.
  int hitpoints;
  // The driving settings of the kind, over the defaults of CopAI.
  void (*drive)(CopAI&);
};

enum PursuerKindId {
  kPoliceCar,
  kPoliceCompact,
  kPoliceMuscle,
  kPoliceVan,
  kSwatTruck,
  kTank,
  kJumperCop,
  kHopperCop,
  kKamikazeCar,
  kZigzagCop,
  kCirclerCop,
  kSineCop,
  kRoadblockCop,
  kMirrorCop,
  kFuturePolice,
  kPursuerKindCount,
};

const std::array<PursuerKind, kPursuerKindCount>& PursuerKinds();

}  // namespace content
}  // namespace pursuit
