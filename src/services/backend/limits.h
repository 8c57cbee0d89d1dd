#pragma once
// What the service accepts, in one place: the server's caps, the backend's checks and
// the client's own checks before it sends anything read from here.
#include <cstdint>

namespace pursuit::games::limits {

// A survival time is whole milliseconds within one day; anything longer is not a run.
inline constexpr int64_t kMaxScoreMs = 24LL * 60 * 60 * 1000;
inline constexpr int kMaxPageSize = 100;
inline constexpr int kMaxPageOffset = 100000;
inline constexpr int kMaxNameBytes = 64;  // player names, up to 32 characters
inline constexpr int kMaxNameChars = 32;
inline constexpr int kMaxDescriptionBytes = 256;  // slot descriptions
inline constexpr int kMaxSlotBytes = 256 * 1024;  // slot data; the car directory is ~40 KB
inline constexpr int kSlotsPerPlayer = 8;
inline constexpr int kRevisionsKept = 5;  // a slot's last revisions stay readable
inline constexpr int kMaxFriends = 200;
// Request bodies: a slot write carries its data in base64 (4/3) plus a little JSON.
inline constexpr int kMaxBodyBytes = kMaxSlotBytes / 3 * 4 + 4096;
inline constexpr int kMaxSmallBodyBytes = 4096;  // every other request
inline constexpr int64_t kSessionMs = 12LL * 60 * 60 * 1000;

}  // namespace pursuit::games::limits
