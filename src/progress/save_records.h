#pragma once
// The stored forms of the car directory: the bytes of the save file and the
// Base64 text kept under "MySaves" (and the other records) in the preferences
// store. Decoding never trusts what it reads: damaged data answers nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progress/car_data.h"

namespace pursuit {

struct SaveData {
  CarDirectory cars;
  int32_t index = 0;
};

namespace nrbf {
struct SaveData;
}

std::vector<uint8_t> EncodeSaveData(const SaveData& data);
// The directory a decoded record holds, in its stored order.
SaveData SaveDataFromRecord(const nrbf::SaveData& record);
std::optional<SaveData> DecodeSaveData(std::span<const uint8_t> bytes);

// The PrefsSerializer texts: Base64 of the record bytes.
std::string EncodeSaveDataText(const SaveData& data);
std::optional<SaveData> DecodeSaveDataText(const std::string& text);

}  // namespace pursuit
