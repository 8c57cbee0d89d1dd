/*
 * Three constant tables give a car its handling and its special tile interval. The way from a car
 * to its numbers has two steps, car index to PresetId and PresetId to row, so cars with the same
 * PresetId share one row and a change to that row changes them all. The enum value is the row
 * number, so the rows of kPresets must stay in the order of PresetId. The lookups check the range
 * before they index and fall back to a default.
 */
#include "vehicles/handling_presets.h"

namespace pursuit {
namespace {

// clang-format off
constexpr std::array<HandlingPreset, kPresetCount> kPresets{{
  // name         speed  minSpeed friction side  turn  accel decel angle minFM minRM turbo enemy
  {"PresetOG",        11.3f,  8.475f,  2.f,   0.95f, 4.75f, 1.1f, 0.14f, 150, 0.5f, 0.1f,  1.3f,  11.31f},
  {"PresetMuscle",    12.9f,  9.804f,  2.2f,  1.f,   5.f,   5.f,  0.6f,   60, 0.6f, 0.2f,  1.3f,  13.f},
  {"PresetHearse",    10.f,   8.f,     2.3f,  1.1f,  4.15f, 1.6f, 0.25f,  90, 0.7f, 0.3f,  1.35f, 9.32f},
  {"PresetSedan",     12.5f,  10.75f,  2.2f,  1.6f,  5.f,   5.f,  1.5f,   60, 0.7f, 0.15f, 1.3f,  12.9f},
  {"PresetRickshaw",  12.f,   8.4f,    2.f,   1.8f,  7.f,   1.4f, 4.f,   140, 0.5f, 0.1f,  1.25f, 12.5f},
  {"PresetGroovebus", 10.5f,  7.35f,   2.1f,  0.8f,  4.67f, 3.f,  0.5f,  100, 0.6f, 0.5f,  1.39f, 9.8f},
  {"PresetRally",     13.f,   11.05f,  2.5f,  1.15f, 4.8f,  2.f,  0.85f, 100, 0.5f, 0.2f,  1.32f, 13.4f},
  {"PresetPickup",    10.6f,  7.42f,   2.1f,  0.9f,  4.67f, 3.f,  0.5f,  100, 0.6f, 0.4f,  1.39f, 10.f},
  {"PresetCoupe",     12.2f,  8.784f,  2.18f, 1.f,   5.f,   4.8f, 0.49f,  60, 0.6f, 0.2f,  1.3f,  12.9f},
  {"PresetHeavyVan",  10.6f,  7.42f,   2.1f,  0.9f,  4.67f, 3.f,  0.5f,  100, 0.6f, 0.4f,  1.39f, 10.f},
  {"PresetMega",      11.31f, 8.4825f, 2.f,   0.95f, 4.65f, 1.1f, 0.14f, 160, 0.5f, 0.1f,  1.4f,  11.31f},
  {"PresetRV",        10.6f,  7.42f,   2.1f,  0.9f,  4.67f, 3.f,  0.5f,  100, 0.6f, 0.4f,  1.39f, 10.f},
  {"PresetScrap",     11.3f,  8.475f,  2.f,   0.95f, 4.65f, 1.1f, 0.14f, 160, 0.5f, 0.1f,  1.3f,  11.31f},
  {"PresetSuper",     12.9f,  9.804f,  2.2f,  1.f,   5.f,   5.f,  0.6f,   60, 0.6f, 0.2f,  1.3f,  13.f},
  {"PresetSuv",       10.6f,  7.42f,   2.1f,  0.9f,  4.67f, 3.f,  0.5f,  100, 0.6f, 0.4f,  1.39f, 10.f},
  {"PresetTruck",     10.f,   8.f,     2.3f,  1.1f,  4.15f, 1.6f, 0.25f,  90, 0.7f, 0.3f,  1.36f, 9.31f},
  {"PresetBeast",     11.f,   7.7f,    2.1f,  0.9f,  4.7f,  2.9f, 0.4f,  110, 0.6f, 0.4f,  1.45f, 10.2f},
}};

using P = PresetId;
// The set each car of the catalogue drives with, by car index.
constexpr std::array<PresetId, kPresetCarCount> kCarPresets{
  P::OG,        P::Muscle,   P::Hearse,   P::Sedan,    P::Rickshaw, P::Groovebus, P::Rally,   //  0- 6
  P::Pickup,    P::Coupe,    P::HeavyVan, P::Mega,     P::RV,       P::Scrap,     P::Super,   //  7-13
  P::Suv,       P::Truck,    P::Beast,    P::Truck,    P::Mega,     P::Mega,      P::Muscle,  // 14-20
  P::Scrap,     P::OG,       P::Hearse,   P::Scrap,    P::HeavyVan, P::Hearse,    P::Coupe,   // 21-27
  P::Muscle,    P::HeavyVan, P::Muscle,   P::HeavyVan, P::Scrap,    P::Muscle,    P::Pickup,  // 28-34
  P::Suv,       P::Muscle,   P::Groovebus, P::Truck,   P::Muscle,   P::Scrap,     P::OG,      // 35-41
  P::Super,     P::Groovebus, P::Scrap,   P::Groovebus, P::Muscle,  P::Rally,     P::Muscle,  // 42-48
  P::Rally,     P::Scrap,    P::Muscle,   P::OG,       P::Scrap,    P::Scrap,     P::Groovebus, // 49-55
  P::Rally,     P::Muscle,   P::Scrap,    P::Muscle,   P::Rickshaw, P::Scrap,     P::Scrap,   // 56-62
};

// Seconds between special tiles, by car index.
constexpr std::array<int, kSpecialRateCount> kSpecialRates{
  17, 17, 12, 17, 16, 12, 17, 14, 17, 15, 16, 10, 13, 16,              //  0-13
  14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,          // 14-28
  13, 13, 13, 13, 13,                                                  // 29-33
  14, 14, 14, 14,                                                      // 34-37
  11,                                                                  // 38
  12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 39-55
  11,                                                                  // 56
  13,                                                                  // 57
};
// clang-format on

}  // namespace

// Hands out the constant table itself, not a copy, so references to its rows stay valid for the
// whole run. A row's position is its PresetId value.
const std::array<HandlingPreset, kPresetCount>& HandlingPresets() { return kPresets; }

const HandlingPreset& HandlingPresetOf(PresetId id) {
  const int i = static_cast<int>(id);
  // A value outside the enum's rows, kCount included, gets row 0, the OG set.
  return kPresets[(i >= 0 && i < kPresetCount) ? i : 0];
}

PresetId PresetIdOfCar(int carIndex) {
  // Car 17 gives Truck, which is row 15 with speed 10 and turbo 1.36; cars -1 and 63 give OG.
  // Raising kPresetCarCount without adding entries leaves the new ones at zero, which is also OG.
  if (carIndex < 0 || carIndex >= kPresetCarCount) return PresetId::OG;
  return kCarPresets[static_cast<size_t>(carIndex)];
}

int SpecialRateOfCar(int carIndex) {
  // This table is shorter than the one of the sets: car 57 waits 13 seconds, while car 60 still
  // has its own set, Rickshaw, but waits the default 20. An entry missing inside the table would
  // read as 0 seconds.
  if (carIndex < 0 || carIndex >= kSpecialRateCount) return kDefaultSpecialRate;
  return kSpecialRates[static_cast<size_t>(carIndex)];
}

}  // namespace pursuit
