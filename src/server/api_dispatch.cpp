/*
 * Maps each decoded endpoint to one backend call and turns the outcome into a status and a JSON
 * body. Most cases pass the backend's Result through Answer, which encodes the value on success
 * and falls back to ErrorResponse on failure. The slot writes build their answers by hand because
 * a conflict carries extra data. Nothing here checks the session: the caller must already have
 * authenticated the player.
 */
#include "server/api_dispatch.h"

#include "services/api/api_json.h"

namespace pursuit::games {
namespace {

using api::Endpoint;
using api::Json;
using api::ToJson;

// Runs encode only when the result is ok, so an encoder never sees the value of a failed call. A
// failure keeps its retry delay, which Send later turns into a Retry-After header.
template <class T, class F>
ApiResponse Answer(const Result<T>& r, F&& encode) {
  if (r.ok()) return ApiResponse{200, encode(r.value)};
  ApiResponse out = ErrorResponse(r.code, r.message, r.retryAfterSeconds);
  return out;
}

// ToJson is overloaded and cannot be passed by name, so the lambda picks the overload once T is
// known.
template <class T>
ApiResponse Answer(const Result<T>& r) {
  return Answer(r, [](const T& v) { return ToJson(v); });
}

}  // namespace

ApiResponse ErrorResponse(ErrorCode code, std::string_view message, int retryAfterSeconds) {
  return ApiResponse{api::HttpStatus(code), api::ErrorJson(code, message), retryAfterSeconds};
}

ApiResponse Dispatch(GamesBackend& backend, const api::ApiRequest& q, const std::string& player,
                     const std::string& token) {
  switch (q.endpoint) {
    case Endpoint::Health:
      return ApiResponse{200, Json{{"status", "ok"}}};
    case Endpoint::SignInDevice:
      return Answer(backend.SignInDevice(q.signIn));
    case Endpoint::SignOut:
      // Success carries no value, so the client gets an empty object and still has JSON to parse.
      return Answer(backend.SignOut(token), [](Empty) { return Json::object(); });
    case Endpoint::GetMe:
      return Answer(backend.Player(player));
    case Endpoint::RenameMe:
      return Answer(backend.Rename(player, q.name));
    case Endpoint::ListLeaderboards:
      return ApiResponse{200, Json{{"leaderboards", backend.catalogue().leaderboards}}};
    case Endpoint::GetLeaderboard:
      return Answer(backend.Leaderboard(q.leaderboard, player));
    case Endpoint::ReportScore:
      return Answer(backend.ReportScore(player, q.score));
    case Endpoint::ListAchievements:
      return Answer(backend.Achievements(player), [](const std::vector<AchievementState>& list) {
        Json items = Json::array();
        for (const auto& a : list) items.push_back(ToJson(a));
        return Json{{"achievements", std::move(items)}};
      });
    case Endpoint::ReportAchievement:
      return Answer(backend.ReportAchievement(player, q.id, q.percent));
    case Endpoint::ListSlots:
      return Answer(backend.Slots(player), [](const std::vector<SlotMetadata>& list) {
        Json items = Json::array();
        for (const auto& m : list) items.push_back(ToJson(m));
        return Json{{"slots", std::move(items)}};
      });
    case Endpoint::ReadSlot:
      return Answer(backend.ReadSlot(player, q.id, q.revision));
    case Endpoint::CommitSlot:
    case Endpoint::DeleteSlot: {
      // Both writes share one branch because they answer alike: the metadata alone on success, the
      // full current slot on a conflict. A delete without a revision is sent as revision 0.
      const Result<SlotData> r = q.endpoint == Endpoint::CommitSlot
                                     ? backend.CommitSlot(player, q.slot)
                                     : backend.DeleteSlot(player, q.id, q.revision.value_or(0));
      if (r.ok()) return ApiResponse{200, ToJson(r.value.meta)};
      ApiResponse out = ErrorResponse(r.code, r.message);
      // A stale write learns what it would have replaced, so it can merge and retry.
      if (r.code == ErrorCode::Conflict) out.body["current"] = ToJson(r.value);
      return out;
    }
    case Endpoint::ListFriends:
      return Answer(backend.Friends(player));
    case Endpoint::AddFriend:
      return Answer(backend.AddFriend(player, q.id), [](Empty) { return Json::object(); });
    case Endpoint::RemoveFriend:
      return Answer(backend.RemoveFriend(player, q.id), [](Empty) { return Json::object(); });
  }
  // Reached only if no case matched. The switch has no default, which lets a compiler warn when a
  // new endpoint is not handled.
  return ErrorResponse(ErrorCode::Internal, "unhandled endpoint");
}

}  // namespace pursuit::games
