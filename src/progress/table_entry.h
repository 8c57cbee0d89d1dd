#pragma once
// One row of the score table: a stage and a car, with the latest and best time
// of the runs added to it and how many of them earned each stage medal.
#include <string>

namespace pursuit {

// Medal levels shared by the stage and car scales.
enum MedalLevel : int {
  kNoMedal = 0,
  kBronze = 1,
  kSilver = 2,
  kGold = 3,
  kPlatinum = 4,
  kDiamond = 5
};

struct TableEntry {
  // Stage medal limits in seconds; a time earns the highest level it reaches.
  static constexpr int diamondLimit = 120, platinumLimit = 90, goldLimit = 70, silverLimit = 50,
                       bronzeLimit = 30;

  std::string mapName;
  std::string carName;  // "UNKNOWN" for rows made from records older than the table
  float latestTimeScore = 0.f;
  float bestScore = 0.f;
  int diamond = 0, platinum = 0, gold = 0, silver = 0, bronze = 0;
  int games = 0;

  TableEntry() = default;
  // A new row: one game, and the medal of its time counted.
  TableEntry(std::string map, std::string car, float score);

  // Keeps the best time and counts the time's medal; tells the game manager's
  // award step the level (0 for none) when there is a game manager.
  void CheckTimeScore(float score);
  // Another run on this row.
  void UpdateStats(float score);

  // The stage medal level of a time.
  static int MedalRating(float seconds);

  friend bool operator==(const TableEntry&, const TableEntry&) = default;
};

// Medal order: diamonds first, then platinum, gold, silver, bronze, then the best time.
bool SortByMedal(const TableEntry& a, const TableEntry& b);

}  // namespace pursuit
