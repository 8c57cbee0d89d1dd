/*
 * Translates the car directory between its in-game form and the nrbf record, and between that
 * record's bytes and Base64 text. Encoding copies each car into a record, encodes the record and,
 * for the text form, wraps the bytes; decoding takes the same path backwards. Undecodable input is
 * logged and gives nothing.
 */
#include "progress/save_records.h"

#include "engine/core/log.h"
#include "progress/nrbf/base64.h"
#include "progress/nrbf/records.h"

namespace pursuit {

namespace {

// The strings are always set, so an empty name is stored as an empty string and not as a missing
// one.
nrbf::CarData ToRecord(const CarData& c) {
  nrbf::CarData r;
  r.index = c.index;
  r.games = c.games;
  r.myName = c.myName;
  r.odometer = c.odometer;
  r.timeRecord = c.timeRecord;
  r.crashRecord = c.crashRecord;
  r.distanceRecord = c.distanceRecord;
  r.itemsPicked = c.itemsPicked;
  r.specialsFound = c.specialsFound;
  r.totalTime = c.totalTime;
  r.totalCrashCount = c.totalCrashCount;
  r.unlockDescription = c.unlockDescription;
  r.unlocked = c.unlocked;
  return r;
}

// `key` only replaces a missing name; a name that is present but empty stays empty.
CarData FromRecord(const std::string& key, const nrbf::CarData& r) {
  CarData c;
  c.index = r.index;
  c.games = r.games;
  // A record without a name is known by its key.
  c.myName = r.myName.value_or(key);
  c.odometer = r.odometer;
  c.timeRecord = r.timeRecord;
  c.crashRecord = r.crashRecord;
  c.distanceRecord = r.distanceRecord;
  c.itemsPicked = r.itemsPicked;
  c.specialsFound = r.specialsFound;
  c.totalTime = r.totalTime;
  c.totalCrashCount = r.totalCrashCount;
  c.unlockDescription = r.unlockDescription.value_or("");
  c.unlocked = r.unlocked;
  return c;
}

}  // namespace

std::vector<uint8_t> EncodeSaveData(const SaveData& data) {
  nrbf::SaveData record;
  record.index = data.index;
  // emplace() makes the optional list exist, so an empty directory is encoded as an empty list
  // rather than as no list.
  auto& entries = record.cars.emplace();
  data.cars.ForEach([&](const std::string& key, const CarData& car) {
    entries.push_back({key, ToRecord(car)});
  });
  return nrbf::Encode(record);
}

// A record without a list gives an empty directory, so a caller that must tell the two apart has
// to look at record.cars first, as DecodeCheckedSaveData does.
SaveData SaveDataFromRecord(const nrbf::SaveData& record) {
  SaveData out;
  out.index = record.index;
  if (record.cars) {
    for (const nrbf::CarEntry& e : *record.cars) out.cars.Set(e.key, FromRecord(e.key, e.car));
  }
  return out;
}

// Indices and counts come through as stored, without range checks; DecodeCheckedSaveData is the
// variant that judges them.
std::optional<SaveData> DecodeSaveData(std::span<const uint8_t> bytes) {
  nrbf::Result<nrbf::SaveData> decoded = nrbf::DecodeSaveData(bytes);
  if (!decoded) {
    log::Dev("car directory record refused: {}", decoded.error());
    return std::nullopt;
  }
  return SaveDataFromRecord(*decoded);
}

std::string EncodeSaveDataText(const SaveData& data) {
  return nrbf::EncodeBase64(EncodeSaveData(data));
}

std::optional<SaveData> DecodeSaveDataText(const std::string& text) {
  nrbf::Result<std::vector<uint8_t>> bytes = nrbf::DecodeBase64(text);
  if (!bytes) {
    log::Dev("stored record is not Base64: {}", bytes.error());
    return std::nullopt;
  }
  return DecodeSaveData(*bytes);
}

}  // namespace pursuit
