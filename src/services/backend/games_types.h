#pragma once
// The games service's vocabulary, shared by the backend, the wire format, the server,
// the embedded backend and the game's client, so all of them mean the same by a rank,
// a revision or an error.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pursuit::games {

// What went wrong, in the terms of the service (the HTTP status each maps to is in
// services/api/api_json.h).
enum class ErrorCode {
  None,
  BadRequest,    // malformed JSON, wrong types, values out of range, unknown ids
  Unauthorized,  // missing, forged or expired token; wrong device secret
  Forbidden,     // the request is valid but not this player's to make
  NotFound,      // no such endpoint, player or slot revision
  Conflict,      // a stale slot revision, a run id reused for another score
  TooLarge,      // the body or a field is over its size cap
  RateLimited,   // too many requests; retry after `retryAfterSeconds`
  Unavailable,   // the database or the server cannot be reached
  Internal,      // a fault of the service itself
};

const char* ErrorCodeName(ErrorCode code);

// A value or an error. A slot conflict is an error that still carries a value: the
// slot as it currently stands.
template <class T>
struct Result {
  ErrorCode code = ErrorCode::None;
  std::string message;
  int retryAfterSeconds = 0;
  T value{};

  bool ok() const { return code == ErrorCode::None; }
  static Result Ok(T v) { return Result{ErrorCode::None, {}, 0, std::move(v)}; }
  static Result Fail(ErrorCode c, std::string m) { return Result{c, std::move(m), 0, T{}}; }
  template <class U>
  static Result From(const Result<U>& other) {
    return Result{other.code, other.message, other.retryAfterSeconds, T{}};
  }
};

struct Empty {};

struct PlayerInfo {
  std::string playerId;  // 16 lowercase hex digits
  std::string name;
};

struct Session {
  std::string token;  // 256 random bits, base64url; the server keeps only its hash
  int64_t expiresAtMs = 0;
  PlayerInfo player;
};

struct DeviceSignIn {
  std::string deviceId;
  std::string secret;
  std::string name;  // optional: the name of a new player, or a new name
};

struct ScoreReport {
  std::string leaderboardId;
  int64_t score = 0;  // survival time in whole milliseconds
  std::string runId;  // the same run reported twice is stored once
};

struct ScoreReportResult {
  bool newBest = false;  // this report raised the player's best
  int64_t best = 0;      // the player's best on the leaderboard after this report
};

enum class UserScope { Global, FriendsOnly };
enum class PageKind { Top, AroundMe, Me };

struct LeaderboardQuery {
  std::string leaderboardId;
  PageKind kind = PageKind::Top;
  UserScope scope = UserScope::Global;
  int limit = 10;  // 1 ... 100 entries (around me: that many on each side)
  int offset = 0;  // top pages only
};

struct LeaderboardEntry {
  int64_t rank = 0;  // 1 + the number of strictly better entries in the scope
  std::string playerId;
  std::string name;
  int64_t score = 0;
  int64_t reachedAtMs = 0;  // when the player first reached this score
  bool operator==(const LeaderboardEntry&) const = default;
};

struct LeaderboardPage {
  std::string leaderboardId;
  UserScope scope = UserScope::Global;
  int64_t total = 0;  // entries in the scope
  std::vector<LeaderboardEntry> entries;
  std::optional<LeaderboardEntry> me;  // the asking player's entry, when it has one
};

struct AchievementState {
  std::string id;
  double percent = 0.0;
  bool completed = false;
  std::optional<int64_t> completedAtMs;
  bool operator==(const AchievementState&) const = default;
};

struct SlotMetadata {
  std::string name;
  int64_t revision = 0;  // 0: never written; each commit adds one
  std::string description;
  int64_t updatedAtMs = 0;
  int64_t size = 0;  // bytes of data
  bool operator==(const SlotMetadata&) const = default;
};

struct SlotData {
  SlotMetadata meta;
  std::optional<std::string> data;  // none when never written or deleted
};

struct SlotCommit {
  std::string name;
  int64_t replacesRevision = 0;  // the revision this write was based on
  std::string description;
  std::string data;
};

struct FriendList {
  std::vector<PlayerInfo> friends;
};

}  // namespace pursuit::games
