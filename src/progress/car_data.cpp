/*
 * Keeps one car's statistics and ranks whole directories against each other. Finished games are
 * folded into records and totals, Specs turns those into menu text, and IsBetter compares two
 * directories by the sums that UnlockCount and GamesPlayedTotal gather by walking them.
 */
#include "progress/car_data.h"

#include "engine/store/prefs.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"

namespace pursuit {

CarData::CarData(int32_t carIndex, std::string name, bool isUnlocked,
                 const std::string& challengeText)
    : index(carIndex),
      myName(std::move(name)),
      unlockDescription("LOCKED\n\n" + challengeText),
      unlocked(isUnlocked) {}

void CarData::UnlockMe() {
  // A repeated unlock must stop here, or it would put an old car's name back into the notice key.
  if (unlocked) return;
  Prefs::SetString(pref::kUnlockedSomething, myName);
  unlocked = true;
}

void CarData::UpdateData(float time, int32_t crashes, float dist, int32_t itemsPickedThisRound,
                         bool special) {
  // A 40 s game against a 50 s record leaves timeRecord at 50 but still adds 40 to totalTime. The
  // odometer is not touched here; it grows through AccumulateMileageBy.
  if (time > timeRecord) timeRecord = time;
  if (crashes > crashRecord) crashRecord = crashes;
  if (dist > distanceRecord) distanceRecord = dist;
  if (special) specialsFound += 1;
  itemsPicked += itemsPickedThisRound;
  totalTime += time;
  totalCrashCount += crashes;
  games += 1;
}

std::string CarData::Specs() const {
  if (!unlocked) return unlockDescription;
  return "HIGH SCORE: " + MyUtils::floatToTimecodeString(timeRecord) +
         "\nTOTAL TIME: " + MyUtils::floatToTimecodeString(totalTime) +
         "\nCAR CRASH RECORD: " + std::to_string(crashRecord) +
         "\nTOTAL CRASHES CAUSED: " + std::to_string(totalCrashCount) +
         "\nDISTANCE RECORD: " + MyUtils::formattedDistance(distanceRecord) +
         "\nTOTAL DISTANCE DRIVEN: " + MyUtils::formattedDistance(static_cast<float>(odometer)) +
         "\nGAMES PLAYED: " + std::to_string(games);
}

int UnlockCount(const CarDirectory* cars) {
  if (!cars) return 0;
  int count = 0;
  cars->ForEach([&](const std::string&, const CarData& car) { count += car.unlocked ? 1 : 0; });
  return count;
}

int GamesPlayedTotal(const CarDirectory* cars) {
  if (!cars) return 0;
  int total = 0;
  cars->ForEach([&](const std::string&, const CarData& car) { total += car.games; });
  return total;
}

bool IsBetter(const CarDirectory* b, const CarDirectory* a) {
  // Unlocks decide first: 3 unlocks with 2 games beat 2 unlocks with 50 games. On a full tie b
  // wins, and two null directories tie at zero.
  const int unlocksB = UnlockCount(b), unlocksA = UnlockCount(a);
  if (unlocksB != unlocksA) return unlocksB > unlocksA;
  return GamesPlayedTotal(b) >= GamesPlayedTotal(a);
}

}  // namespace pursuit
