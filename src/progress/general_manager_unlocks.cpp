// The unlock challenges: the record rules tested at every game over, the
// record queries they read, the progress text a locked car shows in the car
// menu, and the medals of the car records.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"
#include "progress/score_manager.h"
#include "progress/zq_data.h"
#include "services/ads_manager.h"

namespace pursuit {

namespace {

// The stage bests and powerup records the challenges read.
const std::string kBestItemCountWoods = pref::kBestItemCountOnStage.For("2");
const std::string kBestItemCountFuture = pref::kBestItemCountOnStage.For("6");
// The item bests above are keyed by the stage's number as text, the time bests by its name.
const std::string kBestTimeWoods = pref::kBestTimeOnStage.For("woods");
const std::string kBestTimeDesert = pref::kBestTimeOnStage.For("desert");
const std::string kBestTimeCarShop = pref::kBestTimeOnStage.For("carshop");
const std::string kBestTimeRuins = pref::kBestTimeOnStage.For("ruins");
const std::string kBestTimeFuture = pref::kBestTimeOnStage.For("future");

// The same number that keys kBestItemCountWoods. The COUNTRYMAN rule reads both, so they must go
// on meaning one stage.
constexpr int kWoodsStage = 2;

// Both readers ask Prefs on each call and keep nothing here, so rules and texts work from the
// stored values.
int Count(std::string_view key) { return Prefs::GetInt(key); }
float Best(std::string_view key) { return Prefs::GetFloat(key); }

// What one game-over check sees: the manager (records already include the
// run), the run's own numbers and the stage it was played on.
struct Check {
  // A reference, not a snapshot: a rule reads the directory as it stands when the rule runs,
  // including unlocks made earlier in the same pass.
  const GeneralManager& g;
  float time;
  int crashes;
  float dist;
  int items;
  int stage;
  // RALLY, PICKUP and TWENNY use this to leave out runs on the rounds stage.
  bool notRounds() const { return stage != ZQData::kRoundsStage; }
};

// The car name must match its directory key exactly, or Unlock only logs it as missing. The tests
// capture nothing, which lets them convert to plain function pointers and the table be constexpr.
struct Rule {
  const char* car;
  bool (*holds)(const Check&);
};

// In this order: a car unlocked by one rule counts for the later ones.
constexpr Rule kRules[] = {
    {"RALLY", [](const Check& c) { return c.crashes >= 150 && c.notRounds(); }},
    {"PICKUP", [](const Check& c) { return c.items >= 10 && c.notRounds(); }},
    {"MUSCLE",
     [](const Check& c) { return c.g.CarCountTimeRecord(20.f) >= 1 || c.g.TimeRecordDone(20.f); }},
    {"HEARSE", [](const Check& c) { return c.g.CarCountTimeRecord(30.f) >= 2; }},
    {"GROOVEBUS", [](const Check& c) { return c.g.CarCountDistRecord(1000.f) >= 1; }},
    {"RICKSHAW", [](const Check& c) { return c.g.CarCountTimeRecord(90.f) >= 1; }},
    {"SEDAN", [](const Check& c) { return c.g.TimeRecord("HEARSE") >= 45.f; }},
    {"COUPE", [](const Check& c) { return c.g.CarCountTimeRecord(45.f) >= 5; }},
    {"BEAST", [](const Check& c) { return c.g.GamesPlayedTotal() >= 1000; }},
    {"SUPER", [](const Check& c) { return c.g.CarCountTimeRecord(60.f) >= 10; }},
    {"TRUCK", [](const Check& c) { return c.g.CarCountDistRecord(2000.f) >= 1; }},
    {"TAXI", [](const Check& c) { return c.g.CarCountTimeRecord(60.f) >= 15; }},
    {"POLICE", [](const Check& c) { return c.g.CarCountTimeRecord(90.f) >= 3; }},
    {"BULLDOZER", [](const Check& c) { return c.g.GamesPlayedTotal() >= 1500; }},
    {"AMBULANCE", [](const Check&) { return Count(pref::kMedkitsFound) >= 10; }},
    {"FROG", [](const Check& c) { return c.g.CarCountTimeRecord(45.f) >= 20; }},
    {"CLASSIC", [](const Check& c) { return c.g.TotalOdometer() >= 1000000.f; }},
    {"SAFARI", [](const Check&) { return Count(pref::kSnowmanCount) >= 30; }},
    {"COUNTRYMAN",
     [](const Check& c) {
       // The stage test covers both halves: a stored woods best of 12 unlocks nothing after a run
       // on stage 6, but does so after the next run in the woods, however few items that run had.
       return c.stage == kWoodsStage && (c.items >= 10 || Count(kBestItemCountWoods) >= 10);
     }},
    {"ROD", [](const Check& c) { return c.g.TimeRecord("LOWRIDER") >= 60.f; }},
    {"BUGSIE", [](const Check&) { return Count(pref::kMissilesLaunched) >= 50; }},
    {"GATO", [](const Check& c) { return c.g.TimeRecord("BULLDOZER") >= 90.f; }},
    {"TYYNE", [](const Check& c) { return c.g.CarCountTimeRecord(60.f) >= 30; }},
    {"LOWRIDER", [](const Check&) { return Best(kBestTimeWoods) >= 90.f; }},
    {"OTO", [](const Check&) { return Best(kBestTimeDesert) >= 90.f; }},
    {"SCREAM", [](const Check&) { return Best(kBestTimeCarShop) >= 90.f; }},
    {"EXPLORER", [](const Check&) { return Best(kBestTimeRuins) >= 90.f; }},
    {"UFO", [](const Check&) { return Count(pref::kWarpZoneWins) >= 50; }},
    {"GUMBOLE", [](const Check&) { return Count(pref::kWarpZoneWins) >= 10; }},
    {"THINK3R", [](const Check&) { return Count(pref::kWarpZoneWins) >= 1; }},
    // Whatever stage was played.
    {"KUATO", [](const Check&) { return Count(kBestItemCountFuture) >= 10; }},
    // 20 cars, although its challenge text asks for 40.
    {"H44G4", [](const Check& c) { return c.g.CarCountTimeRecord(60.f) >= 20; }},
    {"N3ON", [](const Check& c) { return c.g.TimeRecord("BUGSIE") >= 60.f; }},
    {"T1TAN", [](const Check& c) { return c.g.TimeRecord("TRUCK") >= 90.f; }},
    {"ST4RDOM", [](const Check& c) { return c.g.TimeRecord("CLASSIC") >= 90.f; }},
    {"N4NO", [](const Check&) { return Count(pref::kRocketHouseCount) >= 5; }},
    {"CONT41N3R", [](const Check& c) { return c.g.CarCountDistRecord(1000.f) >= 5; }},
    {"MURPHY", [](const Check& c) { return c.g.GamesPlayedTotal() >= 2000; }},
    {"KYBER", [](const Check&) { return Best(kBestTimeFuture) >= 90.f; }},
    {"KORBEN", [](const Check&) { return Best(kBestTimeFuture) >= 60.f; }},
    {"COURI3R", [](const Check&) { return Best(kBestTimeFuture) >= 30.f; }},
    {"TWENNY",
     [](const Check& c) {
       // The isUnlocked test turns this rule off once the car is owned. Other rules can go on
       // holding and rely on Unlock to return early.
       return c.notRounds() && c.g.GamesPlayedTotal() >= 20 && !c.g.isUnlocked("TWENNY");
     }},
    {"LOUDER", [](const Check& c) { return c.g.CarOdometerRecord("TWENNY") >= 2022; }},
    {"RAT RACER", [](const Check& c) { return c.g.TimeRecord("LOUDER") >= 60.f; }},
};

// Without a GameManager the report is dropped. UnlockQuery asks again at a later game over if the
// condition still holds.
void ReportAchievement(const char* id) {
  if (GameManager* gm = GameManager::Instance()) gm->ReportAchievement(id);
}

// "N CAR " or "N CARS " before the rest of an N-cars line.
std::string Cars(int n) { return std::to_string(n) + (n == 1 ? " CAR " : " CARS "); }
// Gives the shortest digits that read back as the same float, so the number of decimals varies:
// 12.5 stays "12.5".
std::string Num(float v) { return fmt::format("{}", v); }
// The closing colour tag here pairs with the opening one that DynamicUnlockInfo puts in front of
// the finished text.
std::string Status(const std::string& line) { return "CURRENT STATUS\n" + line + "</color>"; }
std::string Survived(const std::string& car, float time) {
  return Status(car + " HAS SURVIVED: " + Num(time) + " SECONDS");
}
// Closes the colour tag itself, because its own heading takes the place of the one Status writes.
// A best of 93.5 seconds shows as "01:33.50".
std::string StageRecord(const char* heading, std::string_view key) {
  return std::string(heading) + " RECORD\n" + MyUtils::floatToTimecodeString(Best(key)) +
         "</color>";
}

}  // namespace

// --- unlocking ---------------------------------------------------------------------

void GeneralManager::Unlock(const std::string& name) {
  // A missing directory is treated like an unknown name: logged, with nothing changed.
  CarData* car = cars ? cars->Find(name) : nullptr;
  if (!car) {
    log::Dev("CAR MISSING FROM DICTIONARY: {}", name);
    return;
  }
  // Rules can hold at game over after game over. This return keeps UnlockMe and the restart of the
  // ad game count to the first time.
  if (car->unlocked) return;
  log::Dev("Unlock:{}", name);
  car->UnlockMe();
  if (AdsManager* ads = AdsManager::Instance()) ads->RestartGameCount();
}

int GeneralManager::unlockedCount() const { return UnlockCount(directory()); }

// Call this after the run's records are stored. Rules about times and distances read the car
// records, the best highscore or the stage bests, so a record written later would not count until
// the next call.
void GeneralManager::UnlockQuery(float timeScore, int crashCount, float traveledDistance,
                                 int itemsThisRound, bool /*specialFound*/) {
  log::Dev(
      "<color=#FFFFFFFF>Check unlocks for</color> carID: {}, timeScore: {} crashCount: {}, "
      "traveledDistance: {}",
      currentVehicleIndex, timeScore, crashCount, traveledDistance);
  // Filled by position, so the values must follow the field order of Check. Several are plain
  // ints, and the compiler would not notice two of them swapped.
  const Check check{
      *this, timeScore, crashCount, traveledDistance, itemsThisRound, getCurrentStageIndex()};
  // The walk never stops at a match, so one game over can unlock several cars. A future stage best
  // of 95 seconds satisfies KYBER (90), KORBEN (60) and COURI3R (30) together.
  for (const Rule& rule : kRules) {
    if (!rule.holds(check)) continue;
    Unlock(rule.car);
    // Reported at every game over while it holds.
    if (std::string_view(rule.car) == "RAT RACER") ReportAchievement("achievement_rat_racer");
  }
  // Only the highest car-count tier reached.
  const int unlocked = unlockedCount();
  // The count was taken after the walk, so cars unlocked just now are in it. Testing from the top
  // down makes 12 cars report the 10-car achievement alone.
  if (unlocked >= 20) {
    ReportAchievement("achievement_20_cars_unlocked");
  } else if (unlocked >= 10) {
    ReportAchievement("achievement_10_cars_unlocked");
  } else if (unlocked >= 5) {
    ReportAchievement("achievement_5_cars_unlocked");
  }
}

// Sets the flag directly instead of going through Unlock, so there is no UnlockMe call, no log
// line and no restart of the ad game count. The condition is the best highscore half of the MUSCLE
// rule.
void GeneralManager::Teippi() {
  if (!TimeRecordDone(20.f)) return;
  if (CarData* muscle = cars ? cars->Find("MUSCLE") : nullptr) muscle->unlocked = true;
}

// --- record queries ------------------------------------------------------------------

int GeneralManager::CarCountTimeRecord(float limit) const {
  // Each comparison adds 0 or 1, and the limit itself counts: records of 29.9, 30 and 45 against a
  // limit of 30 give 2. Locked cars are counted as well, and without a directory the result is 0.
  int n = 0;
  if (cars)
    cars->ForEach([&](const std::string&, const CarData& c) { n += c.timeRecord >= limit; });
  return n;
}

int GeneralManager::CarCountDistRecord(float limit) const {
  // Works like the time count, with the limit in metres: a record of exactly 1000 passes a limit
  // of 1000.
  int n = 0;
  if (cars) {
    cars->ForEach([&](const std::string&, const CarData& c) { n += c.distanceRecord >= limit; });
  }
  return n;
}

float GeneralManager::TimeRecord(const std::string& name) const {
  const CarData* car = cars ? cars->Find(name) : nullptr;
  // An unknown car reads as 0, which fails the rules that name a car, since their limits are all
  // above zero.
  return car ? car->timeRecord : 0.f;
}

float GeneralManager::TimeRecord() const {
  // Starting from 0 makes an empty or missing directory read as no record.
  float best = 0.f;
  if (cars) {
    cars->ForEach(
        [&](const std::string&, const CarData& c) { best = std::max(best, c.timeRecord); });
  }
  return best;
}

float GeneralManager::DistRecord() const {
  float best = 0.f;
  if (cars) {
    cars->ForEach(
        [&](const std::string&, const CarData& c) { best = std::max(best, c.distanceRecord); });
  }
  return best;
}

int GeneralManager::CarOdometerRecord(const std::string& name) const {
  const CarData* car = cars ? cars->Find(name) : nullptr;
  return car ? car->odometer : 0;
}

// The qualification is needed: inside the class the plain name finds this member, which hides the
// free function that does the counting.
int GeneralManager::GamesPlayedTotal() const { return pursuit::GamesPlayedTotal(directory()); }

float GeneralManager::TotalOdometer() const {
  // Summed in double: a long career passes the range where float adds metres exactly.
  double total = 0.0;
  if (cars) cars->ForEach([&](const std::string&, const CarData& c) { total += c.odometer; });
  // Rounded to float just once, after the sum. The 1000000 that CLASSIC compares with is exact in
  // a float.
  return static_cast<float>(total);
}

bool GeneralManager::TimeRecordDone(float limit) const {
  // This best comes from the ScoreManager, not from the car directory, so it can differ from
  // TimeRecord(). Without a ScoreManager the answer is false.
  const ScoreManager* scores = ScoreManager::Instance();
  return scores && scores->getBestHighscore() >= limit;
}

// --- the progress text of a locked car ----------------------------------------------------

std::string GeneralManager::DynamicUnlockInfo() const {
  // Picks the text by the current car's name alone and does not look at whether the car is locked.
  // Limits and goals are written out again here, so a change in kRules needs the same change in
  // the matching branch.
  const std::string name = getCurrentCarName();
  std::string text;
  // Compares the characters, not the pointers, because name is a std::string.
  const auto is = [&](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
  };
  if (is({"MUSCLE"})) {
    text = Status("BEST TIME: " + Num(TimeRecord("OG")) + " SECONDS");
  } else if (is({"HEARSE"})) {
    text = Status(Cars(CarCountTimeRecord(30.f)) + "HAVE SURVIVED 30 SECONDS");
  } else if (is({"GROOVEBUS", "TRUCK"})) {
    // The longest drive of any car suits both rules: one car at or above the limit is the same as
    // the best being there. The goals differ, 1000 metres for GROOVEBUS and 2000 for TRUCK.
    text = Status("LONGEST DRIVE: " + Num(DistRecord()) + " METERS");
  } else if (is({"RICKSHAW"})) {
    text = Status("BEST TIME: " + Num(TimeRecord()) + " SECONDS");
  } else if (is({"SEDAN"})) {
    text = Survived("HEARSE", TimeRecord("HEARSE"));
  } else if (is({"RALLY"})) {
    // Shows the stored best, while the RALLY rule tests the crashes of the run just finished.
    text = Status("MOST CRASHES: " + std::to_string(Count(pref::kBestCrashCount)));
  } else if (is({"PICKUP"})) {
    text = Status("MOST POWERUPS PICKED: " + std::to_string(Count(pref::kBestItemCount)));
  } else if (is({"COUPE", "FROG"})) {
    text = Status(Cars(CarCountTimeRecord(45.f)) + "HAVE SURVIVED 45 SECONDS");
  } else if (is({"BEAST", "MURPHY"})) {
    text = Status(std::to_string(GamesPlayedTotal()) + " GAMES PLAYED");
  } else if (is({"SUPER", "TAXI", "TYYNE", "H44G4"})) {
    // One count serves four goals: 10 cars for SUPER, 15 for TAXI, 20 for H44G4 and 30 for TYYNE.
    text = Status(Cars(CarCountTimeRecord(60.f)) + "HAVE SURVIVED 60 SECONDS");
  } else if (is({"POLICE"})) {
    text = Status(Cars(CarCountTimeRecord(90.f)) + "HAVE SURVIVED 90 SECONDS");
  } else if (is({"BULLDOZER"})) {
    const int games = GamesPlayedTotal();
    text = Status(std::to_string(games) + (games == 1 ? " GAME " : " GAMES ") + "PLAYED");
  } else if (is({"AMBULANCE"})) {
    text = Status("MEDKITS FOUND: " + std::to_string(Count(pref::kMedkitsFound)));
  } else if (is({"SAFARI"})) {
    text = Status("SNOWMEN DESTROYED: " + std::to_string(Count(pref::kSnowmanCount)));
  } else if (is({"CLASSIC"})) {
    // Goes through the distance formatter, so 1234567 metres read "1234.6 KM".
    text = Status("TOTAL DISTANCE DRIVEN: " + MyUtils::formattedDistance(TotalOdometer()));
  } else if (is({"ROD"})) {
    text = Survived("LOWRIDER", TimeRecord("LOWRIDER"));
  } else if (is({"COUNTRYMAN"})) {
    text = Status("MOST POWERUPS PICKED IN WOODS: " + std::to_string(Count(kBestItemCountWoods)));
  } else if (is({"BUGSIE"})) {
    // The 50 repeats the limit of the BUGSIE rule. The texts of GUMBOLE, UFO and CONT41N3R carry
    // their goals in the same way.
    text = Status("MISSILES LAUNCHED: " + std::to_string(Count(pref::kMissilesLaunched)) + "/50");
  } else if (is({"GATO"})) {
    text = Survived("BULLDOZER", TimeRecord("BULLDOZER"));
  } else if (is({"LOWRIDER"})) {
    text = StageRecord("WOODS", kBestTimeWoods);
  } else if (is({"OTO"})) {
    text = StageRecord("DESERT", kBestTimeDesert);
  } else if (is({"EXPLORER"})) {
    text = StageRecord("RUINS", kBestTimeRuins);
  } else if (is({"SCREAM"})) {
    text = StageRecord("CAR SHOP", kBestTimeCarShop);
  } else if (is({"THINK3R"})) {
    text = Status("WARP ZONES WON: " + std::to_string(Count(pref::kWarpZoneWins)));
  } else if (is({"KUATO"})) {
    text = Status("MOST POWERUPS PICKED IN FUTURE: " + std::to_string(Count(kBestItemCountFuture)));
  } else if (is({"GUMBOLE"})) {
    text = Status(std::to_string(Count(pref::kWarpZoneWins)) + "/10");
  } else if (is({"UFO"})) {
    text = Status(std::to_string(Count(pref::kWarpZoneWins)) + "/50");
  } else if (is({"N3ON"})) {
    text = Survived("BUGSIE", TimeRecord("BUGSIE"));
  } else if (is({"ST4RDOM"})) {
    text = Survived("CLASSIC", TimeRecord("CLASSIC"));
  } else if (is({"N4NO"})) {
    text = Status("HOUSES LAUNCHED: " + std::to_string(Count(pref::kRocketHouseCount)));
  } else if (is({"COURI3R", "KYBER", "KORBEN"})) {
    // Three steps on one record: 30 seconds for COURI3R, 60 for KORBEN and 90 for KYBER.
    text = StageRecord("FUTURE", kBestTimeFuture);
  } else if (is({"CONT41N3R"})) {
    text = Status(std::to_string(CarCountDistRecord(1000.f)) + "/5");
  } else if (is({"T1TAN"})) {
    text = Survived("TRUCK", TimeRecord("TRUCK"));
  } else if (is({"LOUDER"})) {
    text = Status(std::to_string(CarOdometerRecord("TWENNY")) + " METERS");
  } else if (is({"RAT RACER"})) {
    text = Survived("LOUDER", TimeRecord("LOUDER"));
  } else {
    // Cars without a branch, such as TWENNY, get an empty text with neither line breaks nor colour
    // tag.
    return "";
  }
  // Opens the colour that Status or StageRecord has already closed. A new branch must build its
  // text through one of them, or the tag stays open.
  return "\n\n<color=#BBBBBB>" + text;
}

// --- medals of the car records ---------------------------------------------------------------

int GeneralManager::getCurrentGameMedal(float seconds) const {
  // Tested from the highest goal down, so the first match is the best medal, and reaching a goal
  // exactly earns it. This relies on the goals rising from bronze to diamond.
  if (seconds >= static_cast<float>(diamondMedalGoal)) return 5;
  if (seconds >= static_cast<float>(platinumMedalGoal)) return 4;
  if (seconds >= static_cast<float>(goldMedalGoal)) return 3;
  if (seconds >= static_cast<float>(silverMedalGoal)) return 2;
  if (seconds >= static_cast<float>(bronzeMedalGoal)) return 1;
  return 0;
}

int GeneralManager::getCurrentCarMedal() const {
  const CarData* car = cars ? cars->Find(getCurrentCarName()) : nullptr;
  // A locked car shows no medal even if it holds a time record.
  if (!car || !car->unlocked) return 0;
  return getCurrentGameMedal(car->timeRecord);
}

}  // namespace pursuit
