#pragma once
// Records kept in the preferences store as text: the Base64 of their binary
// object stream. "MySaves" holds a SaveData, "TableData" the score table and
// "TrophyData" the trophy table. Damaged or foreign text decodes to nothing.
#include <optional>
#include <string>
#include <string_view>

#include "progress/nrbf/records.h"
#include "progress/save_records.h"

namespace pursuit {

class PrefsSerializer {
 public:
  static std::string Encode(const SaveData& data) { return EncodeSaveDataText(data); }
  static std::string Encode(const nrbf::TableData& data);
  static std::string Encode(const nrbf::TrophyData& data);

  template <typename Record>
  static std::optional<Record> Decode(const std::string& text);

  template <typename Record>
  static void Save(std::string_view key, const Record& record);
  // Nothing when the key is absent or its text does not decode.
  template <typename Record>
  static std::optional<Record> Load(std::string_view key);
};

template <>
std::optional<SaveData> PrefsSerializer::Decode<SaveData>(const std::string& text);
template <>
std::optional<nrbf::TableData> PrefsSerializer::Decode<nrbf::TableData>(const std::string& text);
template <>
std::optional<nrbf::TrophyData> PrefsSerializer::Decode<nrbf::TrophyData>(const std::string& text);

}  // namespace pursuit

#include "engine/store/prefs.h"

namespace pursuit {

template <typename Record>
void PrefsSerializer::Save(std::string_view key, const Record& record) {
  Prefs::SetString(key, Encode(record));
}

template <typename Record>
std::optional<Record> PrefsSerializer::Load(std::string_view key) {
  if (!Prefs::HasKey(key)) return std::nullopt;
  return Decode<Record>(Prefs::GetString(key));
}

}  // namespace pursuit
