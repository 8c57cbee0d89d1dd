/*
 * Holds the fixed tables of stages and cars and looks cars up by name. The three stage tables run
 * in parallel, so one index gives a stage's name, its star lock and its preference key. The car
 * names are drawn from the catalogue, so the lookup and the catalogue cannot drift apart.
 */
#include "progress/zq_data.h"

#include <algorithm>

namespace pursuit {
// These names are also stored in the score table's rows and matched there as text, so a renamed
// stage would no longer find its saved rows.
const std::array<std::string_view, ZQData::kStageCount> ZQData::mapNames = {
    "MALL", "WINTER", "WOODS", "DESERT", "CAR SHOP", "RUINS", "FUTURE", "ROUNDS"};
// Stars needed to open each stage, in the order of mapNames. With 4 stars the locks 0, 1 and 3 are
// met, so MALL, WINTER and WOODS are open, and so is ROUNDS with its 0.
// TableManager::getNextMedalLock takes the first lock above the total, so the nonzero values must
// keep ascending.
const std::array<int, ZQData::kStageCount> ZQData::mapLocks = {0, 1, 3, 5, 9, 15, 19, 0};
// Part of the preference key under which a stage's best time is read; a changed entry would leave
// the time stored under the old key unread.
const std::array<std::string_view, ZQData::kStageCount> ZQData::stageKeys = {
    "mall", "winter", "woods", "desert", "carshop", "ruins", "future", "rounds"};

// index, name, challenge, description refreshed at start, locked text override
const std::array<CatalogueCar, ZQData::kCarCount> ZQData::catalogue = {{
    {0, "OG", "YOUR FIRST CAR", false, ""},
    {1, "MUSCLE", "SURVIVE 20 SECONDS", false, ""},
    {2, "HEARSE", "SURVIVE 30 SECONDS\nWITH 2 CARS", false, ""},
    {3, "SEDAN", "SURVIVE 45 SECONDS\nWITH HEARSE", true, ""},
    {4, "RICKSHAW", "SURVIVE 90 SECONDS", false, ""},
    {5, "GROOVEBUS", "DRIVE 1000 METERS\nFROM THE START POINT", false, ""},
    {6, "RALLY", "150 CAR CRASHES\nIN ONE GAME", false, ""},
    {7, "PICKUP", "PICK 10 POWERUPS\nIN ONE GAME", true, ""},
    {8, "COUPE", "SURVIVE 45 SECONDS\nWITH 5 CARS", true, ""},
    {9, "HEAVY VAN", "SURVIVE THE ZARVOCALYPSE", true, "LOCKED\n\nSURVIVE\nTHE ZARVOCALYPSE"},
    {10, "MEGA", "DRIVE THROUGH THE CHECKPOINT", true, "LOCKED\n\nDRIVE THROUGH\nTHE CHECKPOINT"},
    {11, "RV", "RELEASE THE GHOSTS", true, "LOCKED\n\nRELEASE\nTHE GHOSTS"},
    {12, "SCRAP", "WAKE UP THE RUMBLER", true, "LOCKED\n\nWAKE UP\nTHE RUMBLER"},
    {13, "SUPER", "SURVIVE 60 SECONDS\nWITH 10 CARS", true, ""},
    {14, "SUV", "DESTROY UFO EVIDENCE", true, "LOCKED\n\nDESTROY\nUFO EVIDENCE"},
    {15, "TRUCK", "DRIVE 2000 METERS\nFROM THE START POINT", true, ""},
    {16, "BEAST", "ACCUMULATE\n1000 GAMES PLAYED", true, ""},
    {17, "COOL BUS", "DISTRACT THE HELICOPTER", true, ""},
    {18, "MINIPLANE", "FIND THE MINIPLANE", true, ""},
    {19, "TAXI", "SURVIVE 60 SECONDS\nWITH 15 CARS", true, ""},
    {20, "POLICE", "SURVIVE 90 SECONDS\nWITH 3 CARS", true, ""},
    {21, "AMBULANCE", "COLLECT 10 MEDKITS", true, ""},
    {22, "FIRE TRUCK", "DRIVE AROUND THE FIRE HYDRANT", true, ""},
    {23, "BULLDOZER", "ACCUMULATE\n1500 GAMES PLAYED", true, ""},
    {24, "FEST VAN", "DRIVE AROUND THE BIG TREE", true, ""},
    {25, "SAFARI", "DESTROY 30 SNOWMEN", true, ""},
    {26, "SNOWCAT", "SURVIVE THE ICICLES", true, ""},
    {27, "FROG", "SURVIVE 45 SECONDS\nWITH 20 CARS", true, ""},
    {28, "CLASSIC", "ACCUMULATE 1000 KM DRIVEN", true, ""},
    {29, "COUNTRYMAN", "PICK 10 POWERUPS\nIN THE WOODS", true, ""},
    {30, "LOWRIDER", "SURVIVE 90 SECONDS\nIN THE WOODS", true, ""},
    {31, "TV VAN", "DESTROY 5 COPS\nWITH A WRECKING BALL", true, ""},
    {32, "SLICE", "WAKE UP THE BEAR", true, "LOCKED\n\nWAKE UP\nTHE BEAR"},
    {33, "ROD", "SURVIVE 60 SECONDS\nWITH LOWRIDER", true, ""},
    {34, "EXPLORER", "SURVIVE 90 SECONDS\nIN THE RUINS", false, ""},
    {35, "TRACTOR", "FIND THE BIG TIRE", true, ""},
    {36, "OTO", "SURVIVE 90 SECONDS\nIN THE DESERT", false, ""},
    {37, "SCREAM", "SURVIVE 90 SECONDS\nIN THE CAR SHOP", false, ""},
    {38, "HARM", "DESTROY THE ROCK KING", true, ""},
    {39, "BUGSIE", "LAUNCH 50 MISSILES", false, ""},
    {40, "GLASSIE", "BREAK THE GLASS", false, ""},
    {41, "GATO", "SURVIVE 90 SECONDS\nWITH BULLDOZER", false, ""},
    {42, "ULTRA", "FIND THE BIG ULTRA CAR", false, ""},
    {43, "TYYNE", "SURVIVE 60 SECONDS\nWITH 30 CARS", false, ""},
    {44, "THINK3R", "WIN A WARP ZONE", false, ""},
    {45, "KUATO", "PICK 10 POWERUPS\nIN THE FUTURE", false, ""},
    {46, "GUMBOLE", "WIN 10 WARP ZONES", false, ""},
    {47, "H44G4", "SURVIVE 60 SECONDS\nWITH 40 CARS", false, ""},
    {48, "MURPHY", "ACCUMULATE\n2000 GAMES PLAYED", false, ""},
    {49, "N3ON", "SURVIVE 60 SECONDS\nWITH BUGSIE", false, ""},
    {50, "HOGN4S", "HIDDEN INSIDE WARP ZONE", false, ""},
    {51, "ST4RDOM", "SURVIVE 90 SECONDS\nWITH CLASSIC", false, ""},
    {52, "N4NO", "LAUNCH 5 UFO HOUSES", false, ""},
    {53, "CHIP-8", "HIDDEN INSIDE WARP ZONE", false, ""},
    {54, "COURI3R", "SURVIVE 30 SECONDS\nIN THE FUTURE", false, ""},
    {55, "CONT41N3R", "DRIVE 1000 METERS\nWITH 5 CARS", false, ""},
    {56, "KYBER", "SURVIVE 90 SECONDS\nIN THE FUTURE", false, ""},
    {57, "KORBEN", "SURVIVE 60 SECONDS\nIN THE FUTURE", false, ""},
    {58, "T1TAN", "SURVIVE 90 SECONDS\nWITH TRUCK", false, ""},
    {59, "UFO", "WIN 50 WARP ZONES", false, ""},
    {60, "RAT RACER", "SURVIVE 60 SECONDS\nWITH LOUDER", true, ""},
    {61, "TWENNY", "PLAY 20 GAMES", true, ""},
    {62, "LOUDER", "DRIVE 2022 METERS\nWITH TWENNY", true, ""},
}};

namespace {
// Copies the names out in catalogue order, so a name's position here is its row's position there.
// A car added to the catalogue needs no second entry, only a matching kCarCount.
constexpr std::array<std::string_view, ZQData::kCarCount> NamesOf(
    const std::array<CatalogueCar, ZQData::kCarCount>& cars) {
  std::array<std::string_view, ZQData::kCarCount> names{};
  for (size_t i = 0; i < cars.size(); ++i) names[i] = cars[i].name;
  return names;
}
}  // namespace

// Stands below catalogue, which it reads: objects of one source file that need initialization at
// run time get it in the order of their definitions.
const std::array<std::string_view, ZQData::kCarCount> ZQData::carNames = NamesOf(catalogue);

// The match is exact and respects case, so "RALLY" is a car name and "Rally" is not. The "UNKNOWN"
// that TableManager puts in rows made from old bests is not one either.
bool ZQData::isCarName(std::string_view name) { return carIndex(name).has_value(); }

// Searches from the front and returns the position, which equals the number written first in the
// catalogue row: "RALLY" gives 6. That holds only while the rows stay numbered from 0 without
// gaps, so a row moved or inserted must keep its number equal to its place.
std::optional<int> ZQData::carIndex(std::string_view name) {
  auto it = std::find(carNames.begin(), carNames.end(), name);
  // No match is reported as an empty optional and not as a number, because 0 is a real car, "OG".
  // Callers have to test the result before they use it as an index.
  if (it == carNames.end()) return std::nullopt;
  return static_cast<int>(it - carNames.begin());
}

}  // namespace pursuit
