#pragma once
// One car's progress record and the car directory (car name -> record). The
// fields are stored in this order in the save record.
#include <cstdint>
#include <string>

#include "progress/net_dictionary.h"

namespace pursuit {

struct CarData {
  int32_t index = 0;
  int32_t games = 0;
  std::string myName;
  int32_t odometer = 0;
  float timeRecord = 0.f;
  int32_t crashRecord = 0;
  float distanceRecord = 0.f;
  int32_t itemsPicked = 0;
  int32_t specialsFound = 0;
  float totalTime = 0.f;
  int32_t totalCrashCount = 0;
  std::string unlockDescription;
  bool unlocked = false;

  CarData() = default;
  CarData(int32_t carIndex, std::string name, bool isUnlocked, const std::string& challengeText);

  // Marks the car driveable and leaves its name for the unlock notice.
  void UnlockMe();
  void AccumulateMileageBy(int32_t metres) { odometer += metres; }
  // Folds one finished game into the records; only strictly greater values
  // replace a record.
  void UpdateData(float time, int32_t crashes, float dist, int32_t itemsPickedThisRound,
                  bool special);
  // The statistics text of the car menu, or the unlock description while locked.
  std::string Specs() const;

  friend bool operator==(const CarData&, const CarData&) = default;
};

using CarDirectory = NetDictionary<CarData>;

// Number of unlocked cars; 0 for no directory.
int UnlockCount(const CarDirectory* cars);
// Sum of games over all cars; 0 for no directory.
int GamesPlayedTotal(const CarDirectory* cars);
// B is better than A: more unlocks, or as many and at least as many games.
bool IsBetter(const CarDirectory* b, const CarDirectory* a);

}  // namespace pursuit
