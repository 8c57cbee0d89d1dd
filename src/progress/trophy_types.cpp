/*
 * Ties each trophy kind to its stage and its shown name. Kinds are numbered by their position in
 * names, and kStageStarts cuts those positions into one run per stage, so all stage lookups rest
 * on the order of the list.
 */
#include "progress/trophy_types.h"

#include <cctype>

#include "progress/my_utils.h"

namespace pursuit {

// The order must match the TrophyType enum, whose values index this array.
const std::array<std::string_view, TrophyTypes::kCount> TrophyTypes::names = {
    "shoppingCart", "phone",      "bomb",      "ufos",      "monument",  "rumbler",   "satellite",
    "camera",       "balloons",   "bear",      "bonsai",    "bossTire",  "discoBall", "fireHydrant",
    "tombstone",    "heli",       "hotelBall", "snowman",   "rocket",    "rockKing",  "tank",
    "wreckingBall", "ruins",      "cherry",    "barrier",   "bestDeals", "usedCars",  "gas",
    "donut",        "turboArrow", "dice",      "scenters",  "oilCan",    "blade",     "antenna",
    "ufoHouse",     "containers", "cone",      "flyingCar", "joystick",  "computer",  "can",
    "vhs",          "skullKeys",  "keys",      "vokk",      "wreck",     "cogs",      "pizza",
    "remote",
};

namespace {
// Where each stage's kinds begin; the last entry closes FUTURE.
constexpr std::array<int, 8> kStageStarts{0, 8, 16, 24, 32, 40, 45, 50};
}  // namespace

// Finds the first stage whose successor starts above the position: 42 is below 45, so it falls in
// stage 5, while 45 itself opens stage 6.
int TrophyTypes::stageOfPosition(int position) {
  if (position < 0) return -1;
  for (int s = 0; s + 1 < static_cast<int>(kStageStarts.size()); ++s) {
    if (position < kStageStarts[static_cast<size_t>(s) + 1]) return s;
  }
  return -1;
}

// An unknown stage gives kCount here and 0 from countOfStage, which together form an empty range.
int TrophyTypes::firstOfStage(int stage) {
  if (stage < 0 || stage >= 7) return kCount;
  return kStageStarts[static_cast<size_t>(stage)];
}

int TrophyTypes::countOfStage(int stage) {
  if (stage < 0 || stage >= 7) return 0;
  return kStageStarts[static_cast<size_t>(stage) + 1] - kStageStarts[static_cast<size_t>(stage)];
}

std::string TrophyTypes::displayName(std::string_view name) {
  std::string shown = MyUtils::strCleanUp(std::string(name));
  // The cast to unsigned char is needed because std::toupper is undefined for negative char
  // values.
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return shown;
}

}  // namespace pursuit
