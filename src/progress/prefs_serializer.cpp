/*
 * Converts the game's records to Base64 text of their binary stream and back. Decoding has two
 * stages, Base64 and then the record, and a failure in either is logged and gives an empty
 * optional.
 */
#include "progress/prefs_serializer.h"

#include "engine/core/log.h"
#include "progress/nrbf/base64.h"

namespace pursuit {

namespace {
// `decode` takes the raw bytes and returns an nrbf::Result<Record>, while `what` only names the
// record in the log lines.
template <typename Record, typename DecodeFn>
std::optional<Record> DecodeText(const std::string& text, DecodeFn decode, const char* what) {
  nrbf::Result<std::vector<uint8_t>> bytes = nrbf::DecodeBase64(text);
  if (!bytes) {
    log::Dev("stored {} is not Base64: {}", what, bytes.error());
    return std::nullopt;
  }
  nrbf::Result<Record> record = decode(*bytes);
  if (!record) {
    log::Dev("stored {} refused: {}", what, record.error());
    return std::nullopt;
  }
  return std::move(*record);
}
}  // namespace

std::string PrefsSerializer::Encode(const nrbf::TableData& data) {
  return nrbf::EncodeBase64(nrbf::Encode(data));
}

std::string PrefsSerializer::Encode(const nrbf::TrophyData& data) {
  return nrbf::EncodeBase64(nrbf::Encode(data));
}

// The primary Decode template has no body, so each record type needs its own specialisation:
// without one, Load would compile but not link.
template <>
std::optional<SaveData> PrefsSerializer::Decode<SaveData>(const std::string& text) {
  return DecodeSaveDataText(text);
}

template <>
std::optional<nrbf::TableData> PrefsSerializer::Decode<nrbf::TableData>(const std::string& text) {
  return DecodeText<nrbf::TableData>(
      text, [](std::span<const uint8_t> b) { return nrbf::DecodeTableData(b); }, "score table");
}

template <>
std::optional<nrbf::TrophyData> PrefsSerializer::Decode<nrbf::TrophyData>(const std::string& text) {
  return DecodeText<nrbf::TrophyData>(
      text, [](std::span<const uint8_t> b) { return nrbf::DecodeTrophyData(b); }, "trophy table");
}

}  // namespace pursuit
