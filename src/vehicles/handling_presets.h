#pragma once
// The handling sets of the car models. About sixty cars share seventeen sets;
// each car index names the set it drives with, and the interval at which its
// stage may hand out a special tile.
#include <array>
#include <string_view>

namespace pursuit {

struct HandlingPreset {
  std::string_view name;
  float speed;  // also the speed the car returns to
  float minSpeed;
  float friction;  // also full grip
  float sideFriction;
  float turnSpeed;
  float acceleration;
  float deceleration;
  int angleLimit;
  float minfrictionModifier;
  float minRotModifier;
  float carTurbo;
  float enemyInitSpeed;  // the pursuers' starting speed against this car
};

enum class PresetId {
  OG,
  Muscle,
  Hearse,
  Sedan,
  Rickshaw,
  Groovebus,
  Rally,
  Pickup,
  Coupe,
  HeavyVan,
  Mega,
  RV,
  Scrap,
  Super,
  Suv,
  Truck,
  Beast,
  kCount
};

inline constexpr int kPresetCount = static_cast<int>(PresetId::kCount);
// Car indices the tables below cover; any other index drives as the first car.
inline constexpr int kPresetCarCount = 63;
// Cars past this many wait kDefaultSpecialRate seconds between special tiles.
inline constexpr int kSpecialRateCount = 58;
inline constexpr int kDefaultSpecialRate = 20;

const std::array<HandlingPreset, kPresetCount>& HandlingPresets();
const HandlingPreset& HandlingPresetOf(PresetId id);
// The set of car `carIndex`; PresetId::OG outside the catalogue.
PresetId PresetIdOfCar(int carIndex);
// Seconds between special tiles for car `carIndex`.
int SpecialRateOfCar(int carIndex);

}  // namespace pursuit
