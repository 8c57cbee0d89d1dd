#pragma once
// The games service's wire format: JSON bodies of the /v1 HTTP API, shared by the
// server (which decodes requests and encodes answers) and the game's HTTP client (the
// other way round), so both sides agree by construction. Times are milliseconds since
// 1970; slot data travels as standard base64. Decoders never throw: anything that is
// not the expected shape is a BadRequest with a message naming the field.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "services/backend/games_types.h"

namespace pursuit::games::api {

using Json = nlohmann::json;

int HttpStatus(ErrorCode code);
ErrorCode CodeForStatus(int status);

// {"error": "conflict", "message": "..."} (and the current slot for a conflict).
Json ErrorJson(ErrorCode code, std::string_view message);

std::string Base64Encode(std::string_view bytes);
// False for anything that is not canonical standard base64.
bool Base64Decode(std::string_view text, std::string* bytes);

// A body that is one JSON object, or a BadRequest saying why not.
Result<Json> ParseObject(std::string_view body);

// Field readers: a missing optional field leaves `out` alone; a present field of the
// wrong type, or a required one missing, is an error message.
std::string ReadString(const Json& o, const char* field, std::string* out, bool required);
std::string ReadInt(const Json& o, const char* field, int64_t* out, bool required);
std::string ReadNumber(const Json& o, const char* field, double* out, bool required);

Json ToJson(const PlayerInfo& p);
Json ToJson(const Session& s);
Json ToJson(const ScoreReportResult& r);
Json ToJson(const LeaderboardEntry& e);
Json ToJson(const LeaderboardPage& p);
Json ToJson(const AchievementState& a);
Json ToJson(const SlotMetadata& m);
Json ToJson(const SlotData& s);  // metadata plus "data" (base64 or null)
Json ToJson(const FriendList& f);

// Request bodies the client sends.
Json SignInBody(const DeviceSignIn& in);
Json ScoreBody(const ScoreReport& in);
Json SlotBody(const SlotCommit& in);

// Answers the client reads.
Result<PlayerInfo> PlayerFrom(const Json& j);
Result<Session> SessionFrom(const Json& j);
Result<ScoreReportResult> ScoreResultFrom(const Json& j);
Result<LeaderboardPage> PageFrom(const Json& j);
Result<AchievementState> AchievementFrom(const Json& j);
Result<std::vector<AchievementState>> AchievementsFrom(const Json& j);
Result<SlotMetadata> SlotMetadataFrom(const Json& j);
Result<SlotData> SlotFrom(const Json& j);
Result<std::vector<SlotMetadata>> SlotListFrom(const Json& j);
Result<FriendList> FriendsFrom(const Json& j);

}  // namespace pursuit::games::api
