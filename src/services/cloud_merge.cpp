/*
 * Totals the play time of a save's cars, picks the copy that was played longer, and folds two
 * saves into one backup, where KeepBoth lets Better settle each car that both hold.
 */
#include "services/cloud_merge.h"

#include <algorithm>

namespace pursuit::cloud {

double PlayTime(const CarDirectory& cars) {
  double total = 0.0;
  cars.ForEach([&](const std::string&, const CarData& c) { total += c.totalTime; });
  return total;
}

ConflictWinner LongestPlaytime(double devicePlayTime, double cloudPlayTime) {
  return devicePlayTime >= cloudPlayTime ? ConflictWinner::Device : ConflictWinner::Cloud;
}

namespace {

// On equal games the texts of a stay, which KeepBoth makes the older save's. With 10 games and
// odometer 500 in a against 12 and 450 in b, the result has b's texts, 12 games and 500.
CarData Better(const CarData& a, const CarData& b) {
  // The record with more games carries the texts; each number keeps its best.
  CarData out = a.games >= b.games ? a : b;
  out.games = std::max(a.games, b.games);
  out.odometer = std::max(a.odometer, b.odometer);
  out.timeRecord = std::max(a.timeRecord, b.timeRecord);
  out.crashRecord = std::max(a.crashRecord, b.crashRecord);
  out.distanceRecord = std::max(a.distanceRecord, b.distanceRecord);
  out.itemsPicked = std::max(a.itemsPicked, b.itemsPicked);
  out.specialsFound = std::max(a.specialsFound, b.specialsFound);
  out.totalTime = std::max(a.totalTime, b.totalTime);
  out.totalCrashCount = std::max(a.totalCrashCount, b.totalCrashCount);
  out.unlocked = a.unlocked || b.unlocked;
  return out;
}

}  // namespace

SaveData KeepBoth(const std::optional<SaveData>& older, const SaveData& newer) {
  if (!older) return newer;
  // Starting from the older save keeps the cars that newer lacks.
  SaveData out = *older;
  out.index = newer.index;
  newer.cars.ForEach([&](const std::string& name, const CarData& car) {
    const CarData* kept = out.cars.Find(name);
    out.cars.Set(name, kept ? Better(*kept, car) : car);
  });
  return out;
}

}  // namespace pursuit::cloud
