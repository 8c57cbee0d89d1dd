/*
 * Converts between the games service's structs and JSON, and between error codes and HTTP
 * statuses. The ToJson overloads and body builders write the field names that the ...From decoders
 * and the request parser read back, so a renamed field has to change on both sides. The decoders
 * go through ReadString, ReadInt and ReadNumber, which return an error message, empty on success,
 * so the caller chooses the error code. Here BadAnswer turns that message into an Internal error,
 * because a malformed answer is the server's doing and not the caller's. Nested decoders hand an
 * inner failure outward, so one bad item fails the whole answer.
 */
#include "services/api/api_json.h"

#include <sodium.h>

namespace pursuit::games::api {
namespace {

// Wraps a decoding failure as Internal. The request side uses BadRequest for the same reader
// messages, since there the sender of the body is at fault.
template <class T>
Result<T> BadAnswer(const std::string& why) {
  return Result<T>::Fail(ErrorCode::Internal, "unexpected answer from the server: " + why);
}

// PageFrom compares against the same "friends" text, so the two must change together.
const char* ScopeName(UserScope s) { return s == UserScope::FriendsOnly ? "friends" : "global"; }

}  // namespace

// The switch has no default, which lets a compiler warn when a new ErrorCode lacks a case. The
// return after it covers a value outside the enumeration.
int HttpStatus(ErrorCode code) {
  switch (code) {
    case ErrorCode::None:
      return 200;
    case ErrorCode::BadRequest:
      return 400;
    case ErrorCode::Unauthorized:
      return 401;
    case ErrorCode::Forbidden:
      return 403;
    case ErrorCode::NotFound:
      return 404;
    case ErrorCode::Conflict:
      return 409;
    case ErrorCode::TooLarge:
      return 413;
    case ErrorCode::RateLimited:
      return 429;
    case ErrorCode::Unavailable:
      return 503;
    case ErrorCode::Internal:
      return 500;
  }
  return 500;
}

// Reads back what HttpStatus writes: each status it can produce maps to the code it came from, for
// example 409 to Conflict and back. The further statuses are ones HttpStatus does not produce,
// such as 405 or 504, and they are folded into the nearest code so callers handle one small set.
ErrorCode CodeForStatus(int status) {
  if (status >= 200 && status < 300) return ErrorCode::None;
  switch (status) {
    case 400:
    case 405:
    case 411:
    case 415:
      return ErrorCode::BadRequest;
    case 401:
      return ErrorCode::Unauthorized;
    case 403:
      return ErrorCode::Forbidden;
    case 404:
      return ErrorCode::NotFound;
    case 409:
      return ErrorCode::Conflict;
    case 413:
      return ErrorCode::TooLarge;
    case 429:
      return ErrorCode::RateLimited;
    case 502:
    case 503:
    case 504:
      return ErrorCode::Unavailable;
    // Covers 500 itself as well as redirects and unlisted errors, so an unknown status counts as a
    // failure and not as success.
    default:
      return ErrorCode::Internal;
  }
}

Json ErrorJson(ErrorCode code, std::string_view message) {
  return Json{{"error", ErrorCodeName(code)}, {"message", std::string(message)}};
}

std::string Base64Encode(std::string_view bytes) {
  // The length macro counts the terminating zero that sodium_bin2base64 writes. Three bytes need 4
  // characters plus the zero, so the string starts at 5 and ends at 4 after the pop; empty input
  // gives an empty string.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating zero
  return out;
}

bool Base64Decode(std::string_view text, std::string* bytes) {
  // Four characters carry at most three bytes, and the extra 3 make up for the division rounding
  // down. A text of 8 characters gets room for 9 bytes, and one of 5 gets 6 where 5 / 4 * 3 alone
  // would give 3.
  bytes->assign(text.size() / 4 * 3 + 3, '\0');
  size_t n = 0;
  const char* end = nullptr;
  // Because an end pointer is passed, sodium reports success even when it stops early at a foreign
  // character. Comparing the end with the end of the text is what refuses trailing rubbish.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes->data()), bytes->size(), text.data(),
                        text.size(), nullptr, &n, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    bytes->clear();
    return false;
  }
  // The buffer was sized generously, so it is cut to the decoded length before it is encoded again
  // for the comparison.
  bytes->resize(n);
  // Stray bits in the last character decode to the same bytes; two texts for one slot
  // would be a second way to say the same thing, so only the canonical one is taken.
  if (Base64Encode(*bytes) != text) {
    bytes->clear();
    return false;
  }
  return true;
}

Result<Json> ParseObject(std::string_view body) {
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before anything else is asked of it.
  Json j = Json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded())
    return Result<Json>::Fail(ErrorCode::BadRequest, "the body is not valid JSON");
  if (!j.is_object())
    return Result<Json>::Fail(ErrorCode::BadRequest, "the body must be a JSON object");
  return Result<Json>::Ok(std::move(j));
}

// Returns an empty string on success and otherwise a message that starts with the field's name. An
// optional field that is null counts as absent and leaves the output alone, while a required one
// that is null is reported as not being a string.
std::string ReadString(const Json& o, const char* field, std::string* out, bool required) {
  auto it = o.find(field);
  if (it == o.end() || (it->is_null() && !required)) {
    return required ? std::string(field) + " is missing" : std::string();
  }
  if (!it->is_string()) return std::string(field) + " must be a string";
  *out = it->get<std::string>();
  return {};
}

// Unlike ReadString, an explicit null is an error here even for an optional field. Numbers written
// with a fraction or exponent, such as 5.0, are refused too, because the parser stores them as
// floating point.
std::string ReadInt(const Json& o, const char* field, int64_t* out, bool required) {
  auto it = o.find(field);
  if (it == o.end()) return required ? std::string(field) + " is missing" : std::string();
  // The library also reports unsigned values as integers, so this branch singles out the signed
  // ones. Text such as -5 arrives here, while 5 is parsed as unsigned and goes to the next check.
  if (it->is_number_integer() && !it->is_number_unsigned()) {
    *out = it->get<int64_t>();
    return {};
  }
  // Keeps the cast from wrapping: 9223372036854775807 is accepted, and one more would turn
  // negative, so it is refused.
  if (it->is_number_unsigned() && it->get<uint64_t>() <= uint64_t(INT64_MAX)) {
    *out = static_cast<int64_t>(it->get<uint64_t>());
    return {};
  }
  return std::string(field) + " must be a whole number";
}

// Takes whole numbers as well, so 50 reads as 50.0. The range is not checked here; for
// achievements the backend does that.
std::string ReadNumber(const Json& o, const char* field, double* out, bool required) {
  auto it = o.find(field);
  if (it == o.end()) return required ? std::string(field) + " is missing" : std::string();
  if (!it->is_number()) return std::string(field) + " must be a number";
  *out = it->get<double>();
  return {};
}

Json ToJson(const PlayerInfo& p) { return Json{{"playerId", p.playerId}, {"name", p.name}}; }

Json ToJson(const Session& s) {
  return Json{{"token", s.token}, {"expiresAt", s.expiresAtMs}, {"player", ToJson(s.player)}};
}

Json ToJson(const ScoreReportResult& r) { return Json{{"newBest", r.newBest}, {"best", r.best}}; }

Json ToJson(const LeaderboardEntry& e) {
  return Json{{"rank", e.rank},
              {"playerId", e.playerId},
              {"name", e.name},
              {"score", e.score},
              {"reachedAt", e.reachedAtMs}};
}

// The asker's own entry is written as null when there is none, and PageFrom treats null and a
// missing field alike.
Json ToJson(const LeaderboardPage& p) {
  Json entries = Json::array();
  for (const auto& e : p.entries) entries.push_back(ToJson(e));
  return Json{{"leaderboardId", p.leaderboardId},
              {"scope", ScopeName(p.scope)},
              {"total", p.total},
              {"entries", std::move(entries)},
              {"me", p.me ? ToJson(*p.me) : Json(nullptr)}};
}

Json ToJson(const AchievementState& a) {
  return Json{{"id", a.id},
              {"percent", a.percent},
              {"completed", a.completed},
              {"completedAt", a.completedAtMs ? Json(*a.completedAtMs) : Json(nullptr)}};
}

Json ToJson(const SlotMetadata& m) {
  return Json{{"name", m.name},
              {"revision", m.revision},
              {"description", m.description},
              {"updatedAt", m.updatedAtMs},
              {"size", m.size}};
}

Json ToJson(const SlotData& s) {
  // Extends the metadata object in place, which is why SlotFrom can pass the same object to
  // SlotMetadataFrom.
  Json j = ToJson(s.meta);
  // Absent data becomes null and present but empty data becomes "", so the difference survives the
  // round trip.
  j["data"] = s.data ? Json(Base64Encode(*s.data)) : Json(nullptr);
  return j;
}

Json ToJson(const FriendList& f) {
  Json list = Json::array();
  for (const auto& p : f.friends) list.push_back(ToJson(p));
  return Json{{"friends", std::move(list)}};
}

Json SignInBody(const DeviceSignIn& in) {
  Json j{{"deviceId", in.deviceId}, {"secret", in.secret}};
  // The request parser treats the name as optional, so an empty one is left out instead of being
  // sent as a blank name.
  if (!in.name.empty()) j["name"] = in.name;
  return j;
}

// The leaderboard id is not in the body, because the request parser takes it from the path.
// SlotBody leaves out the slot name for the same reason.
Json ScoreBody(const ScoreReport& in) { return Json{{"score", in.score}, {"runId", in.runId}}; }

Json SlotBody(const SlotCommit& in) {
  return Json{{"revision", in.replacesRevision},
              {"description", in.description},
              {"data", Base64Encode(in.data)}};
}

Result<PlayerInfo> PlayerFrom(const Json& j) {
  PlayerInfo p;
  if (!j.is_object()) return BadAnswer<PlayerInfo>("player is not an object");
  // The readers are chained on an empty message, so reading stops at the first failure and that is
  // the one reported. The other decoders use the same pattern.
  std::string e = ReadString(j, "playerId", &p.playerId, true);
  if (e.empty()) e = ReadString(j, "name", &p.name, true);
  if (!e.empty()) return BadAnswer<PlayerInfo>(e);
  return Result<PlayerInfo>::Ok(std::move(p));
}

Result<Session> SessionFrom(const Json& j) {
  Session s;
  if (!j.is_object()) return BadAnswer<Session>("not an object");
  std::string e = ReadString(j, "token", &s.token, true);
  if (e.empty()) e = ReadInt(j, "expiresAt", &s.expiresAtMs, true);
  if (!e.empty()) return BadAnswer<Session>(e);
  // On a const object the library does not allow operator[] with a missing key, so contains comes
  // first. A missing player is passed on as null, which PlayerFrom refuses as not an object.
  auto player = PlayerFrom(j.contains("player") ? j["player"] : Json());
  if (!player.ok()) return Result<Session>::From(player);
  s.player = player.value;
  return Result<Session>::Ok(std::move(s));
}

Result<ScoreReportResult> ScoreResultFrom(const Json& j) {
  ScoreReportResult r;
  // A newBest of the wrong type gets the same message as a missing one.
  if (!j.is_object() || !j.contains("newBest") || !j["newBest"].is_boolean()) {
    return BadAnswer<ScoreReportResult>("newBest is missing");
  }
  r.newBest = j["newBest"].get<bool>();
  if (auto e = ReadInt(j, "best", &r.best, true); !e.empty())
    return BadAnswer<ScoreReportResult>(e);
  return Result<ScoreReportResult>::Ok(r);
}

namespace {
Result<LeaderboardEntry> EntryFrom(const Json& j) {
  LeaderboardEntry e;
  if (!j.is_object()) return BadAnswer<LeaderboardEntry>("entry is not an object");
  std::string err = ReadInt(j, "rank", &e.rank, true);
  if (err.empty()) err = ReadString(j, "playerId", &e.playerId, true);
  if (err.empty()) err = ReadString(j, "name", &e.name, true);
  if (err.empty()) err = ReadInt(j, "score", &e.score, true);
  if (err.empty()) err = ReadInt(j, "reachedAt", &e.reachedAtMs, true);
  if (!err.empty()) return BadAnswer<LeaderboardEntry>(err);
  return Result<LeaderboardEntry>::Ok(std::move(e));
}
}  // namespace

Result<LeaderboardPage> PageFrom(const Json& j) {
  LeaderboardPage p;
  if (!j.is_object()) return BadAnswer<LeaderboardPage>("not an object");
  std::string scope;
  std::string e = ReadString(j, "leaderboardId", &p.leaderboardId, true);
  if (e.empty()) e = ReadString(j, "scope", &scope, true);
  if (e.empty()) e = ReadInt(j, "total", &p.total, true);
  if (!e.empty()) return BadAnswer<LeaderboardPage>(e);
  // Any text other than "friends" reads as the global scope and raises no error.
  p.scope = scope == "friends" ? UserScope::FriendsOnly : UserScope::Global;
  if (!j.contains("entries") || !j["entries"].is_array())
    return BadAnswer<LeaderboardPage>("entries");
  for (const Json& item : j["entries"]) {
    auto entry = EntryFrom(item);
    if (!entry.ok()) return Result<LeaderboardPage>::From(entry);
    p.entries.push_back(std::move(entry.value));
  }
  // Left unset when the field is missing or null; a present entry must decode fully or the page
  // fails.
  if (j.contains("me") && !j["me"].is_null()) {
    auto me = EntryFrom(j["me"]);
    if (!me.ok()) return Result<LeaderboardPage>::From(me);
    p.me = me.value;
  }
  return Result<LeaderboardPage>::Ok(std::move(p));
}

Result<AchievementState> AchievementFrom(const Json& j) {
  AchievementState a;
  if (!j.is_object()) return BadAnswer<AchievementState>("not an object");
  std::string e = ReadString(j, "id", &a.id, true);
  if (e.empty()) e = ReadNumber(j, "percent", &a.percent, true);
  if (!e.empty()) return BadAnswer<AchievementState>(e);
  // Lenient on purpose of shape: a missing or non-boolean flag reads as false, whereas id and
  // percent are required.
  a.completed =
      j.contains("completed") && j["completed"].is_boolean() && j["completed"].get<bool>();
  int64_t at = 0;
  // The completion time stays unset when absent or null, so callers can tell that from a time of
  // zero.
  if (j.contains("completedAt") && !j["completedAt"].is_null()) {
    if (auto err = ReadInt(j, "completedAt", &at, true); !err.empty()) {
      return BadAnswer<AchievementState>(err);
    }
    a.completedAtMs = at;
  }
  return Result<AchievementState>::Ok(std::move(a));
}

Result<std::vector<AchievementState>> AchievementsFrom(const Json& j) {
  using R = Result<std::vector<AchievementState>>;
  if (!j.is_object() || !j.contains("achievements") || !j["achievements"].is_array()) {
    return BadAnswer<std::vector<AchievementState>>("achievements");
  }
  std::vector<AchievementState> out;
  for (const Json& item : j["achievements"]) {
    auto a = AchievementFrom(item);
    if (!a.ok()) return R::From(a);
    out.push_back(std::move(a.value));
  }
  return R::Ok(std::move(out));
}

Result<SlotMetadata> SlotMetadataFrom(const Json& j) {
  SlotMetadata m;
  if (!j.is_object()) return BadAnswer<SlotMetadata>("not an object");
  std::string e = ReadString(j, "name", &m.name, true);
  if (e.empty()) e = ReadInt(j, "revision", &m.revision, true);
  if (e.empty()) e = ReadString(j, "description", &m.description, true);
  if (e.empty()) e = ReadInt(j, "updatedAt", &m.updatedAtMs, true);
  if (e.empty()) e = ReadInt(j, "size", &m.size, true);
  if (!e.empty()) return BadAnswer<SlotMetadata>(e);
  return Result<SlotMetadata>::Ok(std::move(m));
}

Result<SlotData> SlotFrom(const Json& j) {
  auto meta = SlotMetadataFrom(j);
  if (!meta.ok()) return Result<SlotData>::From(meta);
  SlotData s{meta.value, std::nullopt};
  // Missing or null data leaves the optional empty. Otherwise both a non-string and text that is
  // not canonical base64 fail the whole slot.
  if (j.contains("data") && !j["data"].is_null()) {
    std::string text, bytes;
    if (!ReadString(j, "data", &text, true).empty() || !Base64Decode(text, &bytes)) {
      return BadAnswer<SlotData>("data is not base64");
    }
    s.data = std::move(bytes);
  }
  return Result<SlotData>::Ok(std::move(s));
}

Result<std::vector<SlotMetadata>> SlotListFrom(const Json& j) {
  using R = Result<std::vector<SlotMetadata>>;
  if (!j.is_object() || !j.contains("slots") || !j["slots"].is_array()) {
    return BadAnswer<std::vector<SlotMetadata>>("slots");
  }
  std::vector<SlotMetadata> out;
  for (const Json& item : j["slots"]) {
    auto m = SlotMetadataFrom(item);
    if (!m.ok()) return R::From(m);
    out.push_back(std::move(m.value));
  }
  return R::Ok(std::move(out));
}

Result<FriendList> FriendsFrom(const Json& j) {
  if (!j.is_object() || !j.contains("friends") || !j["friends"].is_array()) {
    return BadAnswer<FriendList>("friends");
  }
  FriendList f;
  for (const Json& item : j["friends"]) {
    auto p = PlayerFrom(item);
    if (!p.ok()) return Result<FriendList>::From(p);
    f.friends.push_back(std::move(p.value));
  }
  return Result<FriendList>::Ok(std::move(f));
}

}  // namespace pursuit::games::api
