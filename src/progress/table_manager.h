#pragma once
// The score table (a row per stage and car, with the medals its runs earned),
// the stars and the stage locks. The stars of a stage are the stage medal of
// its highscore; their total opens the locked stages. Lives from the boot
// scene to the end of the application; the table is stored under "TableData".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "progress/table_entry.h"

namespace pursuit {

namespace nrbf {
struct TableData;
}

class TableManager : public Cloneable<TableManager> {
 public:
  static TableManager* Instance();
  static constexpr int kNoLock = 999;  // getNextMedalLock when every stage is open
  static constexpr size_t kShownRows = 10;

  std::vector<TableEntry> savedTable;  // in insertion order

  void Load();
  void Save();
  // Brings each stage's best time from before the table existed into it.
  void SyncOldScore();
  // A run at game over: its row is updated or added, and the table saved.
  void AddEntry(const std::string& map, const std::string& car, float score);

  float getHighestScore(std::string_view map) const;
  // The stage's rows, best medals first, at most 10.
  std::vector<TableEntry> getSortedList(std::string_view map) const;
  int getHighestMedal(std::string_view map) const;
  static int getMedalRating(float seconds) { return TableEntry::MedalRating(seconds); }
  // One stage's stars: the medal level of its highscore.
  int getStageStars(int stage) const;
  int getTotalCount() const;
  bool isStageUnlocked(int id) const;
  // Whether the selected stage may be played.
  bool isUnlocked() const;
  int getCurrentMedalLock() const;
  int getNextMedalLock() const;
  int getHighestStageUnlocked() const;

  // The stored record and back.
  nrbf::TableData ToRecord() const;
  static std::vector<TableEntry> FromRecord(const nrbf::TableData& record);

  void Awake() override;
  void Start() override;
};

}  // namespace pursuit
