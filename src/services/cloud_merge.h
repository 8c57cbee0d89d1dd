#pragma once
// Pure rules of the cloud save, apart from the service calls so they can be tested
// as tables:
//   PlayTime      seconds played over every car of a directory: the longest play time
//                 wins when two devices wrote the slot from the same revision
//   KeepBoth      the backup a download leaves: every car record the player had,
//                 each car as good as either copy had it, so a restore never loses
//                 an unlock and a second download never loses the first backup
#include <optional>
#include <string>

#include "progress/save_records.h"

namespace pursuit::cloud {

double PlayTime(const CarDirectory& cars);

// Which copy of the slot stays when a write meets a newer revision.
enum class ConflictWinner { Device, Cloud };
// The device's copy wins ties: the player pressed upload on it.
ConflictWinner LongestPlaytime(double devicePlayTime, double cloudPlayTime);

// `older` (may be absent) folded with `newer`: a car unlocked in either is unlocked;
// each record keeps the better value; the selected car is `newer`'s.
SaveData KeepBoth(const std::optional<SaveData>& older, const SaveData& newer);

}  // namespace pursuit::cloud
