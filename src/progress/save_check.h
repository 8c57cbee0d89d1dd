#pragma once
// Judging a stored car directory by its meaning, for copies that carry no
// digest (a save file written by another program or build, the "MySaves"
// text) and for the directory the game is about to store.
//
// A record passes when it has the shape the game writes — the record types,
// every field name and field type — and what it says could have come from
// play: each entry is known by its car's name and index, OG is there and
// unlocked, and every count and time lies in a range a player can reach and
// agrees with the others (no record above its total, no record without a
// game played). What fails is damaged.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "progress/save_records.h"

namespace pursuit {

namespace nrbf {
struct Document;
}

// Empty when the object graph has the shape of a stored SaveData; otherwise
// what is wrong with it.
std::string CheckSaveShape(const nrbf::Document& doc);
// Empty when the directory could have come from play; otherwise why not.
std::string CheckSaveMeaning(const SaveData& data);

// Reads the bytes as a SaveData and applies both checks; nothing, with the
// reason in `why`, when any of it fails.
std::optional<SaveData> DecodeCheckedSaveData(std::span<const uint8_t> bytes, std::string* why);
// The same for the Base64 text of the preferences store.
std::optional<SaveData> DecodeCheckedSaveDataText(const std::string& text, std::string* why);

}  // namespace pursuit
