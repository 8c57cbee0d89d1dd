#pragma once
// The eight stages as data: each stage's colours and prop shapes, and its tiles
// as layouts of quadrants around the cross of roads that every tile carries. The
// roads run through the middle of each side, so tiles join seamlessly on the grid
// in any of their four turns.
#include <array>
#include <span>

#include "engine/render/color.h"

namespace pursuit::content {

inline constexpr int kTileSize = 66;
inline constexpr float kRoadWidth = 10.f;

// What a stage's large, small and breakable props look like.
enum class PropShape {
  Building,
  Shop,
  Tree,
  SnowPile,
  Dune,
  Cactus,
  Ruin,
  Column,
  NeonTower,
  ParkedCar,
  Tires,
  Crate,
  Barrel,
  Snowman,
  Tombstone,
  Cone,
  Pillar
};

// What fills one quarter of a tile (the corner between the roads).
enum class QuadFill { Tall, Low, Mixed, Open, Ramp };

// Landmarks of special tiles.
enum class Landmark {
  None,
  FoodCourt,
  FrozenLake,
  Cemetery,
  UfoZone,
  Scrapyard,
  OldArena,
  Spaceport,
  CenterRing,
  Pyramid
};

enum class TileKind { Basic, Uncommon, Special };

struct TileRecipe {
  const char* name;
  TileKind kind;
  std::array<QuadFill, 4> quads;  // +x+z, -x+z, -x-z, +x-z
  bool roadRamp = false;          // a jump on the road through the tile
  Landmark landmark = Landmark::None;
  const char* specialID = nullptr;  // special location shown by the game manager
};

struct StageLook {
  const char* name;
  Color ground, groundVariant, road, roadLine, background;
  Color tallA, tallB, accent, low, breakable;
  PropShape tall, lowShape, breakShape;
  float tallHeight;
  // Ground colours the rounds stage steps through, one pair (normal, variant) a round.
  std::span<const std::array<Color, 2>> roundGrounds;
  std::span<const TileRecipe> tiles;
  // A coin stage: coins wander its tiles and hand out the powerups; its wrecks
  // and crates drop none.
  bool coinStage = false;
};

int StageCount();
// Clamped to the eight stages.
const StageLook& StageLookOf(int stageIndex);

}  // namespace pursuit::content
