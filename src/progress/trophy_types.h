#pragma once
// The 50 kinds of trophy hidden on the stages, in their fixed order, and the
// stage each belongs to (eight each on the first five stages, five each on
// RUINS and FUTURE; the rounds stage has none). A kind's name, exactly as
// written here, is its key in the stored trophy table.
#include <array>
#include <string>
#include <string_view>

namespace pursuit {

enum class TrophyType {
  shoppingCart,
  phone,
  bomb,
  ufos,
  monument,
  rumbler,
  satellite,
  camera,  // MALL
  balloons,
  bear,
  bonsai,
  bossTire,
  discoBall,
  fireHydrant,
  tombstone,
  heli,  // WINTER
  hotelBall,
  snowman,
  rocket,
  rockKing,
  tank,
  wreckingBall,
  ruins,
  cherry,  // WOODS
  barrier,
  bestDeals,
  usedCars,
  gas,
  donut,
  turboArrow,
  dice,
  scenters,  // DESERT
  oilCan,
  blade,
  antenna,
  ufoHouse,
  containers,
  cone,
  flyingCar,
  joystick,  // CAR SHOP
  computer,
  can,
  vhs,
  skullKeys,
  keys,  // RUINS
  vokk,
  wreck,
  cogs,
  pizza,
  remote,  // FUTURE
};

struct TrophyTypes {
  static constexpr int kCount = 50;
  static const std::array<std::string_view, kCount> names;

  static std::string_view name(TrophyType t) { return names[static_cast<size_t>(t)]; }
  // The stage a position of the trophy table belongs to; -1 past the 50 kinds.
  static int stageOfPosition(int position);
  static int stageOf(TrophyType t) { return stageOfPosition(static_cast<int>(t)); }
  // The kinds of one stage are a run of values: [first, first + count).
  static int firstOfStage(int stage);
  static int countOfStage(int stage);
  // "bossTire" -> "BOSS TIRE".
  static std::string displayName(std::string_view name);
};

}  // namespace pursuit
