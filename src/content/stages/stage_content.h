#pragma once
// The eight stages as data: each stage's colours and prop shapes, and its tiles
// as layouts of quadrants around the cross of roads that every tile carries. The
// roads run through the middle of each side, so tiles join seamlessly on the grid
// in any of their four turns.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The scripted piece a tile carries (built in stage_setpieces.cpp).
enum class SetPiece {
  None,
  DanceFloor,       // lit floor tiles and a disco ball
  Icicles,          // three marks that bring the icicles down
  SleepingBear,     // a bear that chases once woken (SLICE)
  HauntedCemetery,  // the sleeping bear, graves that let ghosts out, a wandering wisp
  Rumbler,          // the scrapyard's rumbler (SCRAP)
  RocketHouses,     // UFO houses that blast off
  MissileSilo,      // a silo under the sand that calls an air strike
  RockKing,         // the sleeping rock giant (HARM)
  Zarvocalypse,     // the beacon of the timed mode (HEAVY VAN)
  SpearTraps,       // plates that shoot spears up, a rolling boulder, an old cannon
  SpeedLanes,       // arrows that boost the car along the roads
  Checkpoints,      // gates that flash and blow up behind the car
  LightningRod,     // where every lightning strike goes while it is near, a ball of lightning
  Birds,            // birds that fly up when a car comes near
  Grove,            // bushes that grow to sizes of their own, and birds
  Minefield,        // mines on the roads that blow up 2 s after the car passes
  SteppingStones,   // three stones on the roads that open a cage on a crate
};

// Pieces that belong to the whole stage rather than a tile.
enum StagePieceFlag : unsigned {
  kSnowfall = 1u << 0,    // snow falls around the view
  kRandomRain = 1u << 1,  // now and then a rain storm with thunder
  kLightning = 1u << 2,   // lightning strikes around the car
  kTornado = 1u << 3,     // a tornado comes by every 41 s
};

struct TileRecipe {
  const char* name;
  TileKind kind;
  std::array<QuadFill, 4> quads;  // +x+z, -x+z, -x-z, +x-z
  bool roadRamp = false;          // a jump on the road through the tile
  Landmark landmark = Landmark::None;
  const char* specialID = nullptr;  // special location shown by the game manager
  SetPiece setPiece = SetPiece::None;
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
  unsigned stagePieces = 0;  // StagePieceFlag bits
};

int StageCount();
// The tile names of all stages, each once, and whether `name` is one of them.
std::vector<std::string> StageTileNames();
bool IsStageTileName(std::string_view name);
// Clamped to the eight stages.
const StageLook& StageLookOf(int stageIndex);

}  // namespace pursuit::content
