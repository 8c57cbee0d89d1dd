/*
 * Keeps the score table in memory and in the preferences store, and answers which stages are open.
 * Start loads the table, merges in the stored stage bests and then checks the selected stage;
 * later runs arrive through AddEntry, which saves at once. The medals shown for a stage come from
 * the table's rows, while the stars that open stages come from ScoreManager's highscores, so the
 * two can differ.
 */
#include "progress/table_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "progress/general_manager.h"
#include "progress/nrbf/records.h"
#include "progress/pref_keys.h"
#include "progress/prefs_serializer.h"
#include "progress/score_manager.h"
#include "progress/zq_data.h"

namespace pursuit {

namespace {
constexpr const char* kUnknownCar = "UNKNOWN";
constexpr int kWinter = 1, kWoods = 2;

// The stage indexes stageKeys unchecked, so callers must pass 0 to kStageCount - 1.
float StageBest(int stage) {
  return Prefs::GetFloat(pref::kBestTimeOnStage.For(ZQData::stageKeys[static_cast<size_t>(stage)]));
}
}  // namespace

TableManager* TableManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<TableManager>() : nullptr;
}

void TableManager::Awake() {
  // Only the object that claims the instance survives scene loads; one that fails to claim it
  // destroys its whole game object.
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
}

void TableManager::Start() {
  // Load must come first: SyncOldScore compares against the loaded rows and then saves, so running
  // it on an empty table would overwrite the stored one.
  Load();
  SyncOldScore();
  // A selected stage that is still locked falls back to stage 0, which isUnlocked accepts whatever
  // the star total.
  if (!isUnlocked()) {
    if (GeneralManager* general = GeneralManager::Instance()) {
      general->setCurrentStageIndex(0);
    } else {
      Prefs::SetInt(pref::kStageIndex, 0);
    }
  }
}

// --- stored table -----------------------------------------------------------------

nrbf::TableData TableManager::ToRecord() const {
  nrbf::TableData record;
  // The list is optional in the record; emplace makes it present even when the table has no rows.
  auto& rows = record.savedTable.emplace();
  rows.reserve(savedTable.size());
  for (const TableEntry& e : savedTable) {
    nrbf::TableEntry r;
    r.mapName = e.mapName;
    r.carName = e.carName;
    r.latestTimeScore = e.latestTimeScore;
    r.bestScore = e.bestScore;
    r.diamond = e.diamond;
    r.platinum = e.platinum;
    r.gold = e.gold;
    r.silver = e.silver;
    r.bronze = e.bronze;
    r.games = e.games;
    rows.push_back(std::move(r));
  }
  return record;
}

// Rows are filled field by field instead of through the scoring constructor, so loading neither
// counts a medal twice nor calls the award step. A missing list gives an empty table, and a
// missing name becomes empty text.
std::vector<TableEntry> TableManager::FromRecord(const nrbf::TableData& record) {
  std::vector<TableEntry> rows;
  if (!record.savedTable) return rows;
  rows.reserve(record.savedTable->size());
  for (const nrbf::TableEntry& r : *record.savedTable) {
    TableEntry e;
    e.mapName = r.mapName.value_or("");
    e.carName = r.carName.value_or("");
    e.latestTimeScore = r.latestTimeScore;
    e.bestScore = r.bestScore;
    e.diamond = r.diamond;
    e.platinum = r.platinum;
    e.gold = r.gold;
    e.silver = r.silver;
    e.bronze = r.bronze;
    e.games = r.games;
    rows.push_back(std::move(e));
  }
  return rows;
}

void TableManager::Load() {
  savedTable.clear();
  const std::string text = Prefs::GetString(pref::kTableData);
  // Text of one character or less counts as no stored table and is not reported as damage.
  if (text.size() <= 1) return;
  log::Dev("try to load old data");
  if (std::optional<nrbf::TableData> record = PrefsSerializer::Decode<nrbf::TableData>(text)) {
    savedTable = FromRecord(*record);
    return;
  }
  log::Platform("The stored score table is damaged; kept as \"{}\", starting a new table",
                pref::kDamagedTableData);
  // The text is copied aside because SyncOldScore, which follows in Start, saves the new table
  // over the old key.
  Prefs::SetString(pref::kDamagedTableData, text);
}

void TableManager::Save() {
  log::Dev("save table");
  PrefsSerializer::Save(pref::kTableData, ToRecord());
}

void TableManager::SyncOldScore() {
  for (int i = 0; i < ZQData::kStageCount; ++i) {
    const std::string map(ZQData::mapNames[static_cast<size_t>(i)]);
    const float best = StageBest(i);
    // The comparison is strict and covers the rows of every car, so a best already in the table is
    // not added again. A best of 42.5 against a highest row of 40 adds an UNKNOWN row with one
    // bronze; at the next start 42.5 is no longer greater.
    if (best > getHighestScore(map)) savedTable.emplace_back(map, kUnknownCar, best);
  }
  Save();
}

void TableManager::AddEntry(const std::string& map, const std::string& car, float score) {
  auto row = std::find_if(savedTable.begin(), savedTable.end(), [&](const TableEntry& e) {
    return e.mapName == map && e.carName == car;
  });
  if (row != savedTable.end()) {
    row->UpdateStats(score);
  } else {
    savedTable.emplace_back(map, car, score);
  }
  Save();
}

// --- queries ----------------------------------------------------------------------------

float TableManager::getHighestScore(std::string_view map) const {
  float best = 0.f;
  for (const TableEntry& e : savedTable) {
    if (e.mapName == map) best = std::max(best, e.bestScore);
  }
  return best;
}

std::vector<TableEntry> TableManager::getSortedList(std::string_view map) const {
  std::vector<TableEntry> rows;
  for (const TableEntry& e : savedTable) {
    if (e.mapName == map) rows.push_back(e);
  }
  // The stable ascending sort followed by the reverse puts the best row first and, among equal
  // rows, the one added last. The cut to kShownRows has to follow, or good rows could be lost.
  std::stable_sort(rows.begin(), rows.end(), SortByMedal);
  std::reverse(rows.begin(), rows.end());
  if (rows.size() > kShownRows) rows.resize(kShownRows);
  return rows;
}

int TableManager::getHighestMedal(std::string_view map) const {
  // The top row of the sorted list, found without building it: the medal bar
  // asks every frame of a run. Rows that sort level have the same medals.
  const TableEntry* top = nullptr;
  for (const TableEntry& e : savedTable) {
    // The negated test lets a later row replace an equal one, which matches the tie order of
    // getSortedList.
    if (e.mapName == map && (!top || !SortByMedal(e, *top))) top = &e;
  }
  if (!top) return kNoMedal;
  const TableEntry& best = *top;
  // Diamonds are compared first, then each lower medal, so the top row also holds the highest
  // medal any row of the stage has: one gold beats nine silvers.
  if (best.diamond > 0) return kDiamond;
  if (best.platinum > 0) return kPlatinum;
  if (best.gold > 0) return kGold;
  if (best.silver > 0) return kSilver;
  if (best.bronze > 0) return kBronze;
  return kNoMedal;
}

// A highscore of 75 seconds is gold, hence 3 stars. Without a score manager each stage has 0
// stars, which leaves only the stages with a lock of 0 open by stars.
int TableManager::getStageStars(int stage) const {
  const ScoreManager* scores = ScoreManager::Instance();
  return scores ? getMedalRating(scores->getHighscore(stage)) : 0;
}

int TableManager::getTotalCount() const {
  int total = 0;
  for (int i = 0; i < ZQData::kStageCount; ++i) total += getStageStars(i);
  return total;
}

bool TableManager::isStageUnlocked(int id) const {
  if (id < 0 || id >= ZQData::kStageCount) return false;
  return getTotalCount() >= ZQData::mapLocks[static_cast<size_t>(id)];
}

bool TableManager::isUnlocked() const {
  const int stage = Prefs::GetInt(pref::kStageIndex);
  if (stage == 0) return true;
  // A stage once played stays open, even if its stars were lost since.
  if (stage == kWinter && StageBest(kWinter) > 0.f) return true;
  if (stage == kWoods && StageBest(kWoods) > 0.f) return true;
  return getTotalCount() >= getCurrentMedalLock();
}

int TableManager::getCurrentMedalLock() const {
  const int stage = std::clamp(Prefs::GetInt(pref::kStageIndex), 0, ZQData::kStageCount - 1);
  return ZQData::mapLocks[static_cast<size_t>(stage)];
}

int TableManager::getNextMedalLock() const {
  const int total = getTotalCount();
  // Returns the first lock above the total, which is the nearest one because the nonzero locks
  // ascend: 4 stars give 5, and 19 or more give kNoLock.
  for (int lock : ZQData::mapLocks) {
    if (lock > total) return lock;
  }
  return kNoLock;
}

int TableManager::getHighestStageUnlocked() const {
  const int total = getTotalCount();
  int highest = 0;
  for (int i = 0; i < ZQData::kStageCount; ++i) {
    const int lock = ZQData::mapLocks[static_cast<size_t>(i)];
    // Stages with a lock of 0 are skipped, otherwise the last stage, which needs no stars, would
    // be the answer every time. With 9 stars the result is stage 4.
    if (lock != 0 && total >= lock) highest = i;
  }
  return highest;
}

}  // namespace pursuit
