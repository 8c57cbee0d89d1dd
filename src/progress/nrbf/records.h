#pragma once
// The game's stored records and their binary stream form: the car directory (SaveData
// of CarData), the score table (TableData of TableEntry) and the trophy table
// (TrophyData of Trophy). Class and member names, member order and types are those the
// save file and the preferences store have always used; strings may be null there, so
// they are optional here.
#include "progress/nrbf/collections.h"
#include "progress/nrbf/document.h"
#include "progress/nrbf/reader.h"
#include "progress/nrbf/result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pursuit::nrbf {

using NullableString = std::optional<std::string>;

struct CarData {
  int32_t index = 0;
  int32_t games = 0;
  NullableString myName;
  int32_t odometer = 0;
  float timeRecord = 0;
  int32_t crashRecord = 0;
  float distanceRecord = 0;
  int32_t itemsPicked = 0;
  int32_t specialsFound = 0;
  float totalTime = 0;
  int32_t totalCrashCount = 0;
  NullableString unlockDescription;
  bool unlocked = false;
};

// One directory entry; the key normally equals car.myName.
struct CarEntry {
  std::string key;
  CarData car;
};

struct SaveData {
  std::optional<std::vector<CarEntry>> cars;  // entry order = the directory's order
  int32_t index = 0;
  DictionaryShape carsShape;
};

struct TableEntry {
  NullableString mapName;
  NullableString carName;
  float latestTimeScore = 0;
  float bestScore = 0;
  int32_t diamond = 0;
  int32_t platinum = 0;
  int32_t gold = 0;
  int32_t silver = 0;
  int32_t bronze = 0;
  int32_t games = 0;
};

struct TableData {
  std::optional<std::vector<TableEntry>> savedTable;
  ListShape savedTableShape;
};

struct Trophy {
  NullableString trophyName = std::string("TROPHY");
  int32_t status = 0;
  int32_t count = 0;
  int32_t stage = -1;
  int32_t rarity = 0;
};

struct TrophyData {
  std::optional<std::vector<Trophy>> savedTable;
  ListShape savedTableShape;
};

// Object graphs as the game's runtime would hand them to the formatter. Strings: in
// SaveData a directory key and its car's myName are one string, every other string is
// its own (all empty strings are the runtime's one empty string); in the tables equal
// strings are one string, since they come from the game's shared name tables.
Document ToDocument(const SaveData& data);
Document ToDocument(const TableData& data);
Document ToDocument(const TrophyData& data);

Result<SaveData> SaveDataFromDocument(const Document& doc);
Result<TableData> TableDataFromDocument(const Document& doc);
Result<TrophyData> TrophyDataFromDocument(const Document& doc);

std::vector<uint8_t> Encode(const SaveData& data);
std::vector<uint8_t> Encode(const TableData& data);
std::vector<uint8_t> Encode(const TrophyData& data);

Result<SaveData> DecodeSaveData(std::span<const uint8_t> bytes, const ReadLimits& limits = {});
Result<TableData> DecodeTableData(std::span<const uint8_t> bytes, const ReadLimits& limits = {});
Result<TrophyData> DecodeTrophyData(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace pursuit::nrbf
