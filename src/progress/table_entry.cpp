/*
 * Grades a survival time against the stage medal limits and adds it to a row's tallies. A new row
 * and a repeated run both pass through CheckTimeScore, so one time raises at most one medal
 * counter. SortByMedal ranks rows by those counters.
 */
#include "progress/table_entry.h"

#include <tuple>

#include "game/game_manager.h"

namespace pursuit {

TableEntry::TableEntry(std::string map, std::string car, float score)
    : mapName(std::move(map)), carName(std::move(car)), latestTimeScore(score), games(1) {
  CheckTimeScore(score);
}

// The limits are tested from the top down, so the first one reached is the highest: 95 seconds
// misses 120, reaches 90 and gives platinum.
int TableEntry::MedalRating(float seconds) {
  if (seconds >= static_cast<float>(diamondLimit)) return kDiamond;
  if (seconds >= static_cast<float>(platinumLimit)) return kPlatinum;
  if (seconds >= static_cast<float>(goldLimit)) return kGold;
  if (seconds >= static_cast<float>(silverLimit)) return kSilver;
  if (seconds >= static_cast<float>(bronzeLimit)) return kBronze;
  return kNoMedal;
}

void TableEntry::CheckTimeScore(float score) {
  if (score > bestScore) bestScore = score;
  const int level = MedalRating(score);
  switch (level) {
    case kDiamond:
      ++diamond;
      break;
    case kPlatinum:
      ++platinum;
      break;
    case kGold:
      ++gold;
      break;
    case kSilver:
      ++silver;
      break;
    case kBronze:
      ++bronze;
      break;
    default:
      break;
  }
  if (GameManager* gm = GameManager::Instance()) gm->Award(level);
}

void TableEntry::UpdateStats(float score) {
  latestTimeScore = score;
  games += 1;
  CheckTimeScore(score);
}

// Ascending, so the better row sorts last: one diamond outranks nine platinums, and bestScore
// decides only between equal medal counts.
bool SortByMedal(const TableEntry& a, const TableEntry& b) {
  return std::tie(a.diamond, a.platinum, a.gold, a.silver, a.bronze, a.bestScore) <
         std::tie(b.diamond, b.platinum, b.gold, b.silver, b.bronze, b.bestScore);
}

}  // namespace pursuit
