#pragma once
// Turns one HTTP request (method, path, query, body) into what the service is asked to
// do, or a clear error, before any of it reaches the backend. The server's only router;
// the fuzz target drives it with arbitrary input.
//
//   POST   /v1/sessions/device               sign in with a device id and secret
//   DELETE /v1/sessions/current              sign out (the token ends)
//   GET    /v1/me                            the signed-in player
//   PUT    /v1/me                            {"name"} rename
//   GET    /v1/leaderboards                  the leaderboard ids (public)
//   GET    /v1/leaderboards/{id}             ?page=top|around-me|me &scope=global|friends
//                                            &limit=1..100 &offset=0..100000 (top is public)
//   POST   /v1/leaderboards/{id}/scores      {"score", "runId"}
//   GET    /v1/achievements                  every achievement with its progress
//   PUT    /v1/achievements/{id}             {"percent"}
//   GET    /v1/slots                         the player's slots
//   GET    /v1/slots/{name}                  ?revision=N for a kept earlier one
//   PUT    /v1/slots/{name}                  {"revision", "description", "data"}
//   DELETE /v1/slots/{name}                  ?revision=N
//   GET    /v1/friends; PUT|DELETE /v1/friends/{playerId}
//   GET    /v1/health
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/backend/games_types.h"

namespace pursuit::games::api {

enum class Endpoint {
  Health,
  SignInDevice,
  SignOut,
  GetMe,
  RenameMe,
  ListLeaderboards,
  GetLeaderboard,
  ReportScore,
  ListAchievements,
  ReportAchievement,
  ListSlots,
  ReadSlot,
  CommitSlot,
  DeleteSlot,
  ListFriends,
  AddFriend,
  RemoveFriend,
};

struct HttpRequestView {
  std::string_view method;
  std::string_view path;  // without the query
  std::vector<std::pair<std::string, std::string>> query;
  std::string_view body;
};

// The decoded request; only the fields its endpoint uses are filled.
struct ApiRequest {
  Endpoint endpoint = Endpoint::Health;
  bool needsPlayer = true;  // false: may be answered without a session
  DeviceSignIn signIn;
  ScoreReport score;
  LeaderboardQuery leaderboard;
  std::string id;  // achievement id, slot name, friend's player id
  double percent = 0.0;
  SlotCommit slot;
  std::optional<int64_t> revision;
  std::string name;
};

// Body size caps by endpoint: slot writes carry up to 256 KiB of data.
size_t MaxBodyBytes(std::string_view method, std::string_view path);

Result<ApiRequest> ParseApiRequest(const HttpRequestView& request);

}  // namespace pursuit::games::api
