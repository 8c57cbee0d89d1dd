/*
 * Keeps one row per kind of trophy, counts finds and answers how many kinds were found, overall or
 * by stage. Start builds a row for each known kind and then lays the stored state over them by
 * name. Each find goes through FoundTrophy, which updates the row and saves the whole table at
 * once. The queries treat a status above 0 as found.
 */
#include "progress/trophy_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "progress/nrbf/records.h"
#include "progress/pref_keys.h"
#include "progress/prefs_serializer.h"
#include "progress/trophy_types.h"

namespace pursuit {

// firstFind is only ever set to true, so the caller has to clear it beforehand. Later finds raise
// the count alone.
void Trophy::FoundAnotherOne(bool& firstFind) {
  if (status == 0) {
    status = 1;
    firstFind = true;
  }
  ++count;
}

TrophyManager* TrophyManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<TrophyManager>() : nullptr;
}

void TrophyManager::Awake() {
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
}

void TrophyManager::Start() {
  // The rows must exist before Load, which fills in rows already in the table and adds none.
  CreateTrophyData();
  Load();
}

void TrophyManager::CreateTrophyData() {
  for (std::string_view name : TrophyTypes::names) {
    // Kinds that already have a row are skipped, so a repeated call adds no duplicates.
    if (!row(name)) myTrophyTable.emplace_back(std::string(name), 0);
  }
  Teippi();
}

void TrophyManager::Teippi() {
  // Stages are given by position and not by name, so the known kinds must stand first and in the
  // order of TrophyTypes::names. Rows past the 50 kinds are left as they are.
  const int n = std::min(static_cast<int>(myTrophyTable.size()), TrophyTypes::kCount);
  for (int i = 0; i < n; ++i) {
    myTrophyTable[static_cast<size_t>(i)].stage = TrophyTypes::stageOfPosition(i);
  }
}

// --- stored table -----------------------------------------------------------------

nrbf::TrophyData TrophyManager::ToRecord() const {
  nrbf::TrophyData record;
  auto& rows = record.savedTable.emplace();
  rows.reserve(myTrophyTable.size());
  for (const Trophy& t : myTrophyTable) {
    nrbf::Trophy r;
    r.trophyName = t.trophyName;
    r.status = t.status;
    r.count = t.count;
    r.stage = t.stage;
    r.rarity = t.rarity;
    rows.push_back(std::move(r));
  }
  return record;
}

// Only status and count are taken from the stored row; the stage stays as Teippi set it. Stored
// names without a row here are ignored, and the first stored row with a matching name wins.
void TrophyManager::Load() {
  const std::string text = Prefs::GetString(pref::kTrophyData);
  if (text.size() <= 1) return;
  const std::optional<nrbf::TrophyData> record = PrefsSerializer::Decode<nrbf::TrophyData>(text);
  if (!record) {
    log::Platform("The stored trophy table is damaged; kept as \"{}\", starting a new table",
                  pref::kDamagedTrophyData);
    // The next find saves over the normal key, so the unreadable text is copied to another one
    // first.
    Prefs::SetString(pref::kDamagedTrophyData, text);
    return;
  }
  if (!record->savedTable) return;
  for (Trophy& t : myTrophyTable) {
    for (const nrbf::Trophy& stored : *record->savedTable) {
      if (stored.trophyName != t.trophyName) continue;
      // A stored count below zero is damage, not a collection.
      t.status = std::max(0, stored.status);
      t.count = std::max(0, stored.count);
      break;
    }
  }
}

void TrophyManager::Save() { PrefsSerializer::Save(pref::kTrophyData, ToRecord()); }

// --- finds and queries --------------------------------------------------------------

Trophy* TrophyManager::row(std::string_view name) {
  for (Trophy& t : myTrophyTable) {
    if (t.trophyName == name) return &t;
  }
  return nullptr;
}

const Trophy* TrophyManager::row(std::string_view name) const {
  return const_cast<TrophyManager*>(this)->row(name);
}

void TrophyManager::FoundTrophy(const std::string& name) {
  if (Trophy* t = row(name)) {
    bool first = false;
    t->FoundAnotherOne(first);
    if (first) newTrophyFound = true;
  } else {
    // A name outside the known kinds gets a row that is already found, with a count of 1. Its
    // stage stays -1, so it adds to the overall totals but to no real stage's.
    myTrophyTable.emplace_back(name, 1);
  }
  Save();
}

bool TrophyManager::isTrophyFound(std::string_view name) const {
  const Trophy* t = row(name);
  return t && t->status > 0;
}

int TrophyManager::getCount(std::string_view name) const {
  const Trophy* t = row(name);
  return t && t->status > 0 ? t->count : 0;
}

int TrophyManager::howManyDifferentFound() const {
  return static_cast<int>(std::count_if(myTrophyTable.begin(), myTrophyTable.end(),
                                        [](const Trophy& t) { return t.status > 0; }));
}

int TrophyManager::howManyDifferentFoundOnLevel(int stage) const {
  return static_cast<int>(
      std::count_if(myTrophyTable.begin(), myTrophyTable.end(),
                    [stage](const Trophy& t) { return t.stage == stage && t.status > 0; }));
}

int TrophyManager::howManyDifferentAvailableOnLevel(int stage) const {
  return static_cast<int>(std::count_if(myTrophyTable.begin(), myTrophyTable.end(),
                                        [stage](const Trophy& t) { return t.stage == stage; }));
}

MaterialPtr TrophyManager::getUnavailMat(int stage) const {
  // With an empty list the upper bound of the clamp would be -1, below its lower bound, which
  // std::clamp does not allow.
  if (unavailMats.empty()) return unavailMat;
  const int i = std::clamp(stage, 0, static_cast<int>(unavailMats.size()) - 1);
  return unavailMats[static_cast<size_t>(i)];
}

}  // namespace pursuit
