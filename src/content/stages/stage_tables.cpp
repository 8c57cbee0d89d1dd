// The eight stages' looks and tiles. Colours are sRGB-ish values picked to read
// well from the high top-down camera.
#include <algorithm>

#include "content/stages/stage_content.h"

namespace pursuit::content {

namespace {

using Q = QuadFill;
using K = TileKind;
// Maps 0-255 channels to 0-1 floats with alpha fixed at 1, so C(255, 60, 200) becomes about (1.0,
// 0.235, 0.784, 1.0). Nothing is clamped, so arguments must stay in 0-255.
constexpr Color C(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

// Every stage has three basic layouts (the park may carry a piece of the stage's
// own); the uncommon ones carry ramps (the jump may carry a piece too).
#define BASIC_TILES(parkPiece)                                                                 \
  TileRecipe{"block", K::Basic, {Q::Tall, Q::Low, Q::Tall, Q::Mixed}},                         \
      TileRecipe{"park",  K::Basic, {Q::Low, Q::Low, Q::Tall, Q::Open}, false, Landmark::None, \
                 nullptr, parkPiece},                                                          \
      TileRecipe {                                                                             \
    "mixed", K::Basic, { Q::Mixed, Q::Tall, Q::Low, Q::Tall }                                  \
  }
// Expands to two recipes with no comma after the last, so the table using it writes that comma
// itself. The argument lands in the last field given for "jump"; "ramps" gets no piece. The flag
// after the fills does not follow from Q::Ramp: "jump" sets it with one ramp fill, while "ramps"
// leaves it false with two.
#define RAMP_TILES(jumpPiece)                                                                 \
  TileRecipe{"jump",  K::Uncommon, {Q::Open, Q::Ramp, Q::Low, Q::Open}, true, Landmark::None, \
             nullptr, jumpPiece},                                                             \
      TileRecipe {                                                                            \
    "ramps", K::Uncommon, {Q::Ramp, Q::Open, Q::Ramp, Q::Mixed}, false                        \
  }

// Arrows on the roads that boost the car outwards from the crossing.
constexpr TileRecipe kLanesTile{
    "lanes", K::Uncommon,         {Q::Low, Q::Mixed, Q::Low, Q::Mixed}, false, Landmark::None,
    nullptr, SetPiece::SpeedLanes};

// Six recipes: three from BASIC_TILES, two from RAMP_TILES and the stage's own. The macro argument
// puts the birds in "park" only. Fields are positional, so a recipe with a set piece has to spell
// out every value before it.
constexpr TileRecipe kMallTiles[] = {BASIC_TILES(SetPiece::Birds),
                                     RAMP_TILES(SetPiece::None),
                                     {"foodcourt",
                                      K::Special,
                                      {Q::Open, Q::Low, Q::Open, Q::Tall},
                                      false,
                                      Landmark::FoodCourt,
                                      "FOOD COURT",
                                      SetPiece::DanceFloor}};
// The same make-up as the mall's table. The five macro layouts are shared by seven stages, so
// changing a fill in BASIC_TILES or RAMP_TILES changes all of them.
constexpr TileRecipe kWinterTiles[] = {BASIC_TILES(SetPiece::SteppingStones),
                                       RAMP_TILES(SetPiece::None),
                                       {"lake",
                                        K::Special,
                                        {Q::Open, Q::Low, Q::Open, Q::Low},
                                        false,
                                        Landmark::FrozenLake,
                                        "FROZEN LAKE",
                                        SetPiece::Icicles}};
// "rod" is a third Uncommon tile beside "jump" and "ramps". It has a set piece but no landmark, so
// Landmark::None and nullptr hold the places in between.
constexpr TileRecipe kWoodsTiles[] = {BASIC_TILES(SetPiece::Grove),
                                      RAMP_TILES(SetPiece::None),
                                      {"cemetery",
                                       K::Special,
                                       {Q::Open, Q::Low, Q::Open, Q::Tall},
                                       false,
                                       Landmark::Cemetery,
                                       "CEMETERY",
                                       SetPiece::HauntedCemetery},
                                      {"rod",
                                       K::Uncommon,
                                       {Q::Open, Q::Low, Q::Tall, Q::Low},
                                       false,
                                       Landmark::None,
                                       nullptr,
                                       SetPiece::LightningRod}};
// The one table that passes a piece to RAMP_TILES, which puts the minefield on "jump" and leaves
// "ramps" without it. It is also the only one with two Special tiles, each pairing its own
// landmark and set piece.
constexpr TileRecipe kDesertTiles[] = {BASIC_TILES(SetPiece::None),
                                       RAMP_TILES(SetPiece::Minefield),
                                       {"ufo",
                                        K::Special,
                                        {Q::Open, Q::Low, Q::Open, Q::Low},
                                        false,
                                        Landmark::UfoZone,
                                        "UFO ZONE",
                                        SetPiece::RocketHouses},
                                       {"pyramid",
                                        K::Special,
                                        {Q::Open, Q::Low, Q::Open, Q::Tall},
                                        false,
                                        Landmark::Pyramid,
                                        "PYRAMID",
                                        SetPiece::MissileSilo}};
// Both macros get SetPiece::None, so "scrapyard" is the only tile here that carries a set piece.
constexpr TileRecipe kCarShopTiles[] = {BASIC_TILES(SetPiece::None),
                                        RAMP_TILES(SetPiece::None),
                                        {"scrapyard",
                                         K::Special,
                                         {Q::Open, Q::Low, Q::Open, Q::Mixed},
                                         false,
                                         Landmark::Scrapyard,
                                         "SCRAPYARD",
                                         SetPiece::Rumbler}};
// "arena" is also the name of a Basic recipe in the rounds table, with different fills and no
// landmark. A name alone therefore does not identify a recipe; it needs the stage as well.
constexpr TileRecipe kRuinsTiles[] = {BASIC_TILES(SetPiece::None),
                                      RAMP_TILES(SetPiece::None),
                                      {"arena",
                                       K::Special,
                                       {Q::Open, Q::Low, Q::Open, Q::Tall},
                                       false,
                                       Landmark::OldArena,
                                       "OLD ARENA",
                                       SetPiece::RockKing},
                                      {"traps",
                                       K::Uncommon,
                                       {Q::Low, Q::Open, Q::Low, Q::Open},
                                       false,
                                       Landmark::None,
                                       nullptr,
                                       SetPiece::SpearTraps}};
// The lanes recipe is added as a whole after the landmark tile, which makes three Basic, three
// Uncommon and one Special.
constexpr TileRecipe kFutureTiles[] = {BASIC_TILES(SetPiece::None),
                                       RAMP_TILES(SetPiece::None),
                                       {"spaceport",
                                        K::Special,
                                        {Q::Open, Q::Tall, Q::Open, Q::Low},
                                        false,
                                        Landmark::Spaceport,
                                        "SPACEPORT",
                                        SetPiece::Zarvocalypse},
                                       kLanesTile};
// The rounds stage is an open arena: low props, many ramps, no special place.
constexpr TileRecipe kRoundsTiles[] = {
    {"arena", K::Basic, {Q::Low, Q::Open, Q::Low, Q::Open}},
    {"field",
     K::Basic,
     {Q::Open, Q::Mixed, Q::Open, Q::Low},
     false,
     Landmark::None,
     nullptr,
     SetPiece::SpeedLanes},
    {"jumps", K::Basic, {Q::Ramp, Q::Open, Q::Low, Q::Open}, true},
    {"ring",
     K::Uncommon,
     {Q::Open, Q::Open, Q::Open, Q::Open},
     false,
     Landmark::CenterRing,
     nullptr,
     SetPiece::Checkpoints}};
#undef BASIC_TILES
#undef RAMP_TILES

// Five pairs of ground colours for the rounds stage. The first pair repeats the two colours that
// open the ROUNDS row in kStages, so both places need the same edit if they are to stay equal.
constexpr std::array<Color, 2> kRoundGrounds[] = {{C(92, 160, 205), C(120, 182, 222)},
                                                  {C(205, 120, 92), C(222, 150, 120)},
                                                  {C(120, 190, 110), C(150, 210, 130)},
                                                  {C(180, 120, 200), C(205, 150, 220)},
                                                  {C(210, 190, 90), C(228, 210, 120)}};

// A row's position is its stage index: MALL is 0, DESERT 3 and ROUNDS 7, so reordering rows
// changes what StageLookOf returns for a number. Values are positional, with ten colours in a run,
// so swapping two of them still compiles and quietly recolours the stage. Trailing values may be
// left out, as MALL does after its tiles; WINTER has to write false before kSnowfall to reach that
// place. DESERT joins two flags with |, and only ROUNDS sets the bool and gives a list of grounds.
const StageLook kStages[] = {
    {"MALL",
     C(178, 174, 166),
     C(196, 190, 178),
     C(84, 84, 90),
     C(236, 220, 120),
     C(150, 146, 140),
     C(214, 120, 90),
     C(110, 150, 200),
     C(240, 200, 80),
     C(90, 160, 90),
     C(190, 130, 70),
     PropShape::Shop,
     PropShape::Tree,
     PropShape::Crate,
     9.f,
     {},
     kMallTiles},
    {"WINTER",
     C(178, 192, 214),
     C(166, 182, 206),
     C(96, 106, 128),
     C(250, 250, 255),
     C(150, 166, 190),
     C(170, 80, 70),
     C(120, 90, 80),
     C(250, 250, 255),
     C(70, 120, 90),
     C(240, 240, 250),
     PropShape::Building,
     PropShape::SnowPile,
     PropShape::Snowman,
     7.f,
     {},
     kWinterTiles,
     false,
     kSnowfall},
    {"WOODS",
     C(86, 140, 70),
     C(100, 156, 78),
     C(130, 108, 80),
     C(160, 140, 100),
     C(60, 100, 56),
     C(48, 100, 52),
     C(64, 124, 60),
     C(110, 80, 50),
     C(58, 110, 56),
     C(150, 110, 70),
     PropShape::Tree,
     PropShape::Tree,
     PropShape::Barrel,
     12.f,
     {},
     kWoodsTiles,
     false,
     kLightning},
    {"DESERT",
     C(226, 196, 140),
     C(236, 208, 156),
     C(190, 160, 110),
     C(240, 226, 190),
     C(210, 180, 130),
     C(200, 160, 110),
     C(178, 140, 96),
     C(70, 140, 80),
     C(210, 176, 120),
     C(180, 120, 70),
     PropShape::Dune,
     PropShape::Cactus,
     PropShape::Barrel,
     5.f,
     {},
     kDesertTiles,
     false,
     kRandomRain | kTornado},
    {"CAR SHOP",
     C(150, 154, 160),
     C(166, 170, 176),
     C(70, 72, 78),
     C(250, 250, 250),
     C(120, 124, 130),
     C(200, 60, 50),
     C(60, 110, 200),
     C(250, 210, 60),
     C(60, 60, 64),
     C(240, 130, 40),
     PropShape::Shop,
     PropShape::ParkedCar,
     PropShape::Tires,
     8.f,
     {},
     kCarShopTiles},
    {"RUINS",
     C(168, 156, 120),
     C(182, 170, 132),
     C(140, 128, 100),
     C(190, 180, 150),
     C(140, 130, 100),
     C(190, 180, 160),
     C(160, 150, 130),
     C(90, 130, 70),
     C(170, 160, 140),
     C(150, 110, 80),
     PropShape::Ruin,
     PropShape::Column,
     PropShape::Crate,
     7.f,
     {},
     kRuinsTiles},
    {"FUTURE",
     C(40, 44, 64),
     C(54, 58, 84),
     C(26, 28, 40),
     C(60, 240, 255),
     C(20, 22, 34),
     C(60, 64, 96),
     C(80, 70, 120),
     C(255, 60, 200),
     C(70, 240, 255),
     C(120, 255, 160),
     PropShape::NeonTower,
     PropShape::Pillar,
     PropShape::Cone,
     14.f,
     {},
     kFutureTiles},
    {"ROUNDS", C(92, 160, 205), C(120, 182, 222), C(240, 240, 240), C(250, 90, 90), C(70, 120, 160),
     C(240, 240, 240), C(250, 90, 90), C(250, 200, 60), C(240, 240, 240), C(250, 140, 60),
     PropShape::Column, PropShape::Tires, PropShape::Cone, 3.f, kRoundGrounds, kRoundsTiles, true},
};
// Stops the build when a row is added or removed without changing this number. It checks the count
// only, so a changed order passes.
static_assert(std::size(kStages) == 8);

}  // namespace

// Signed, so that StageLookOf can clamp negative indices with plain int arithmetic.
int StageCount() { return static_cast<int>(std::size(kStages)); }

// Collects names in table order, keeping the first appearance of each. MALL gives six, WINTER then
// adds only "lake" because the five macro tiles are already there, and the full list ends at 19.
// "arena" is listed once though two stages use it, while "jump" and "jumps" stay separate.
std::vector<std::string> StageTileNames() {
  std::vector<std::string> names;
  for (const StageLook& look : kStages) {
    for (const TileRecipe& r : look.tiles) {
      if (std::find(names.begin(), names.end(), r.name) == names.end()) names.emplace_back(r.name);
    }
  }
  return names;
}

// Searches the same tables as StageTileNames without building the list, and stops at the first
// match. The match is exact and case-sensitive: "lake" passes, "Lake" does not, and an empty name
// fails because no recipe has one.
bool IsStageTileName(std::string_view name) {
  for (const StageLook& look : kStages) {
    for (const TileRecipe& r : look.tiles) {
      if (name == r.name) return true;
    }
  }
  return false;
}

// A bad number still yields a stage: -1 gives row 0 (MALL) and 8 gives row 7 (ROUNDS), so a caller
// that must detect a wrong index has to compare with StageCount first. The reference points into
// the static table and is not the caller's to free.
const StageLook& StageLookOf(int stageIndex) {
  return kStages[std::clamp(stageIndex, 0, StageCount() - 1)];
}

}  // namespace pursuit::content
