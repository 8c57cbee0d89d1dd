#pragma once
// The trophy table: one row per kind of trophy with whether it was found, how
// many times, and the stage it belongs to. Lives from the boot scene to the end
// of the application; the table is stored under "TrophyData" at every find and
// read back at start, by kind name, so a stored table of another length or
// order still gives each kind its own state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace pursuit {

namespace nrbf {
struct TrophyData;
}

// One row of the trophy table.
struct Trophy {
  std::string trophyName = "TROPHY";
  int status = 0;  // above 0 once found
  int count = 0;   // times collected
  int stage = -1;  // the stage the kind belongs to
  int rarity = 0;  // kept in the stored row; play does not read it

  Trophy() = default;
  // A new row; a found one starts with one collected.
  Trophy(std::string name, int statusIn)
      : trophyName(std::move(name)), status(statusIn), count(statusIn > 0 ? 1 : 0) {}
  void FoundAnotherOne(bool& firstFind);
};

class TrophyManager : public Cloneable<TrophyManager> {
 public:
  static TrophyManager* Instance();

  std::vector<Trophy> myTrophyTable;
  // Drawn on the room's models of kinds not found yet, one per stage.
  std::vector<MaterialPtr> unavailMats;
  MaterialPtr unavailMat;
  // A kind was found for the first time since the trophy room was last opened.
  bool newTrophyFound = false;

  // A row (not found) for every kind the table lacks, in kind order, then the stages.
  void CreateTrophyData();
  // The stage of each row by its position in the table.
  void Teippi();
  void Load();
  void Save();
  void FoundTrophy(const std::string& name);
  bool isTrophyFound(std::string_view name) const;
  int getCount(std::string_view name) const;
  int howManyDifferentAvailable() const { return static_cast<int>(myTrophyTable.size()); }
  int howManyDifferentFound() const;
  int howManyDifferentFoundOnLevel(int stage) const;
  int howManyDifferentAvailableOnLevel(int stage) const;
  // A negative stage gives the first material, one past the end the last; null without any.
  MaterialPtr getUnavailMat(int stage) const;
  bool wasNewFound() const { return newTrophyFound; }
  void SetNewFound(bool on) { newTrophyFound = on; }

  nrbf::TrophyData ToRecord() const;

  void Awake() override;
  void Start() override;

 private:
  Trophy* row(std::string_view name);
  const Trophy* row(std::string_view name) const;
};

}  // namespace pursuit
