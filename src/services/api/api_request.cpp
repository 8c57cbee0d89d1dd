/*
 * Routes one HTTP request to an ApiRequest without touching the backend. ParseApiRequest checks
 * the size and prefix, splits the path and matches it by segment count and name. The path's ids go
 * into the request first; WithBody or LeaderboardRead then adds what comes from the body or the
 * query. This layer settles shape, field types and query ranges, while checks such as known ids
 * and score limits are left to the backend.
 */
#include "services/api/api_request.h"

#include <charconv>

#include "services/api/api_json.h"
#include "services/backend/limits.h"

namespace pursuit::games::api {
namespace {

using R = Result<ApiRequest>;

R Bad(std::string message) { return R::Fail(ErrorCode::BadRequest, std::move(message)); }

// Splits on slashes after the leading one, so "/slots/a" gives "slots" and "a". The pieces are
// views into the path and must not outlive it.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 1;
  // Running up to and including the size yields an empty last piece for a trailing slash: "/me/"
  // gives "me" and "". ParseApiRequest relies on that to refuse such paths.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// When a key is repeated the first one wins. The pointer refers into the request's query list.
const std::string* QueryValue(const HttpRequestView& r, std::string_view key) {
  for (const auto& [k, v] : r.query) {
    if (k == key) return &v;
  }
  return nullptr;
}

// A whole number in [lo, hi] from the query, or an error message.
std::string QueryInt(const HttpRequestView& r, const char* key, int64_t lo, int64_t hi,
                     std::optional<int64_t>* out) {
  const std::string* v = QueryValue(r, key);
  // A missing parameter is not an error and leaves the output unset, so callers can apply a
  // default or insist on it themselves.
  if (!v) return {};
  int64_t n = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  // The end check refuses partly numeric text: "10x" parses as 10 but stops at the x. An empty
  // value, a leading plus sign or space, and a number too big for 64 bits fail as well.
  if (ec != std::errc() || end != v->data() + v->size() || n < lo || n > hi) {
    return std::string(key) + " must be a whole number from " + std::to_string(lo) + " to " +
           std::to_string(hi);
  }
  *out = n;
  return {};
}

// A missing page or scope means the global top page, but an unknown value is an error and not a
// silent default.
R LeaderboardRead(const HttpRequestView& r, std::string_view id) {
  ApiRequest a;
  a.endpoint = Endpoint::GetLeaderboard;
  a.leaderboard.leaderboardId = std::string(id);
  const std::string* page = QueryValue(r, "page");
  if (!page || *page == "top") {
    a.leaderboard.kind = PageKind::Top;
  } else if (*page == "around-me") {
    a.leaderboard.kind = PageKind::AroundMe;
  } else if (*page == "me") {
    a.leaderboard.kind = PageKind::Me;
  } else {
    return Bad("page must be top, around-me or me");
  }
  const std::string* scope = QueryValue(r, "scope");
  if (!scope || *scope == "global") {
    a.leaderboard.scope = UserScope::Global;
  } else if (*scope == "friends") {
    a.leaderboard.scope = UserScope::FriendsOnly;
  } else {
    return Bad("scope must be global or friends");
  }
  std::optional<int64_t> limit, offset;
  if (auto e = QueryInt(r, "limit", 1, limits::kMaxPageSize, &limit); !e.empty()) return Bad(e);
  if (auto e = QueryInt(r, "offset", 0, limits::kMaxPageOffset, &offset); !e.empty()) return Bad(e);
  // The range checks above make the narrowing to int harmless. Without the parameter, the query
  // keeps the struct's own default.
  if (limit) a.leaderboard.limit = static_cast<int>(*limit);
  if (offset) a.leaderboard.offset = static_cast<int>(*offset);
  // Public top pages are readable without signing in; the rest are about the asker.
  a.needsPlayer = a.leaderboard.kind != PageKind::Top || a.leaderboard.scope != UserScope::Global;
  return R::Ok(std::move(a));
}

// The caller has already filled the endpoint and anything taken from the path; the body only adds
// to that. The endpoint must be set first, as the switch chooses the fields to read by it.
R WithBody(const HttpRequestView& r, ApiRequest a) {
  Result<Json> body = ParseObject(r.body);
  if (!body.ok()) return R::From(body);
  const Json& o = body.value;
  std::string e;
  switch (a.endpoint) {
    case Endpoint::SignInDevice:
      e = ReadString(o, "deviceId", &a.signIn.deviceId, true);
      if (e.empty()) e = ReadString(o, "secret", &a.signIn.secret, true);
      if (e.empty()) e = ReadString(o, "name", &a.signIn.name, false);
      break;
    case Endpoint::RenameMe:
      e = ReadString(o, "name", &a.name, true);
      break;
    case Endpoint::ReportScore:
      // Just the type is checked, so a negative score passes here and is refused by the backend's
      // range check.
      e = ReadInt(o, "score", &a.score.score, true);
      if (e.empty()) e = ReadString(o, "runId", &a.score.runId, true);
      break;
    case Endpoint::ReportAchievement:
      e = ReadNumber(o, "percent", &a.percent, true);
      break;
    case Endpoint::CommitSlot: {
      std::string data;
      e = ReadInt(o, "revision", &a.slot.replacesRevision, true);
      if (e.empty()) e = ReadString(o, "description", &a.slot.description, false);
      if (e.empty()) e = ReadString(o, "data", &data, true);
      // Decoding runs only when the earlier fields were read without error, so the first problem
      // is the one reported.
      if (e.empty() && !Base64Decode(data, &a.slot.data)) e = "data must be standard base64";
      break;
    }
    default:
      break;
  }
  if (!e.empty()) return Bad(e);
  return R::Ok(std::move(a));
}

}  // namespace

// Needs only the method and path, not the body. The comparison with 0 makes rfind a test for a
// prefix.
size_t MaxBodyBytes(std::string_view method, std::string_view path) {
  if (method == "PUT" && path.rfind("/v1/slots/", 0) == 0) return limits::kMaxBodyBytes;
  return limits::kMaxSmallBodyBytes;
}

Result<ApiRequest> ParseApiRequest(const HttpRequestView& r) {
  // Comes before any parsing, so an oversized body never reaches the JSON parser.
  if (r.body.size() > MaxBodyBytes(r.method, r.path)) {
    return R::Fail(ErrorCode::TooLarge, "the request body is too large");
  }
  if (r.path.size() > 512 || r.path.rfind("/v1/", 0) != 0) {
    return R::Fail(ErrorCode::NotFound, "no such endpoint (the API lives under /v1/)");
  }
  // Dropping three characters keeps the slash that Segments expects at the front. The prefix check
  // guarantees that slash, so there is at least one piece and s[0] below is valid.
  const auto s = Segments(r.path.substr(3));  // after "/v1"
  const std::string_view m = r.method;
  const size_t n = s.size();
  // Endpoints need a player unless the call says otherwise, so a new route is private by default.
  auto endpoint = [](Endpoint e, bool needsPlayer = true) {
    ApiRequest a;
    a.endpoint = e;
    a.needsPlayer = needsPlayer;
    return a;
  };
  auto ok = [](ApiRequest a) { return R::Ok(std::move(a)); };
  auto wrongMethod = [] { return Bad("this method is not allowed here"); };

  // Refuses doubled and trailing slashes, such as "/v1/me/", and with them empty ids.
  for (std::string_view part : s) {
    if (part.empty()) return R::Fail(ErrorCode::NotFound, "no such endpoint");
  }
  if (n == 1 && s[0] == "health")
    return m == "GET" ? ok(endpoint(Endpoint::Health, false)) : wrongMethod();
  if (n == 2 && s[0] == "sessions" && s[1] == "device") {
    return m == "POST" ? WithBody(r, endpoint(Endpoint::SignInDevice, false)) : wrongMethod();
  }
  if (n == 2 && s[0] == "sessions" && s[1] == "current") {
    return m == "DELETE" ? ok(endpoint(Endpoint::SignOut)) : wrongMethod();
  }
  if (n == 1 && s[0] == "me") {
    if (m == "GET") return ok(endpoint(Endpoint::GetMe));
    if (m == "PUT") return WithBody(r, endpoint(Endpoint::RenameMe));
    return wrongMethod();
  }
  // A longer path that matches none of these shapes falls through to the NotFound at the end.
  if (s[0] == "leaderboards") {
    if (n == 1) return m == "GET" ? ok(endpoint(Endpoint::ListLeaderboards, false)) : wrongMethod();
    if (n == 2) return m == "GET" ? LeaderboardRead(r, s[1]) : wrongMethod();
    if (n == 3 && s[2] == "scores") {
      if (m != "POST") return wrongMethod();
      ApiRequest a = endpoint(Endpoint::ReportScore);
      a.score.leaderboardId = std::string(s[1]);
      return WithBody(r, std::move(a));
    }
  }
  if (s[0] == "achievements") {
    if (n == 1) return m == "GET" ? ok(endpoint(Endpoint::ListAchievements)) : wrongMethod();
    if (n == 2) {
      if (m != "PUT") return wrongMethod();
      ApiRequest a = endpoint(Endpoint::ReportAchievement);
      a.id = std::string(s[1]);
      return WithBody(r, std::move(a));
    }
  }
  if (s[0] == "slots") {
    if (n == 1) return m == "GET" ? ok(endpoint(Endpoint::ListSlots)) : wrongMethod();
    if (n == 2) {
      ApiRequest a;
      // Parsed before the method is looked at, so a malformed revision is refused for any method
      // on a slot.
      std::string e = QueryInt(r, "revision", 0, INT64_MAX, &a.revision);
      if (!e.empty()) return Bad(e);
      a.id = std::string(s[1]);
      if (m == "GET") {
        a.endpoint = Endpoint::ReadSlot;
        return ok(std::move(a));
      }
      if (m == "DELETE") {
        // For a read the revision is optional, but a delete must name one.
        if (!a.revision) return Bad("a delete names the revision it replaces: ?revision=N");
        a.endpoint = Endpoint::DeleteSlot;
        return ok(std::move(a));
      }
      if (m == "PUT") {
        a.endpoint = Endpoint::CommitSlot;
        // The slot name comes from the path alone; WithBody does not read one from the body.
        a.slot.name = a.id;
        return WithBody(r, std::move(a));
      }
      return wrongMethod();
    }
  }
  if (s[0] == "friends") {
    if (n == 1) return m == "GET" ? ok(endpoint(Endpoint::ListFriends)) : wrongMethod();
    if (n == 2) {
      // Any method but PUT is provisionally labelled a removal; the return below lets only PUT and
      // DELETE through.
      ApiRequest a = endpoint(m == "PUT" ? Endpoint::AddFriend : Endpoint::RemoveFriend);
      a.id = std::string(s[1]);
      return m == "PUT" || m == "DELETE" ? ok(std::move(a)) : wrongMethod();
    }
  }
  return R::Fail(ErrorCode::NotFound, "no such endpoint");
}

}  // namespace pursuit::games::api
