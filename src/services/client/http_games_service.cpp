/*
 * Sends each games operation as an HTTP request from one worker thread. A public method checks its
 * arguments on the caller's thread, then Enqueue() hands a job to WorkerLoop(); the job calls
 * Authorized(), which adds the session token, and Decoded() turns the answer into a result.
 * Results and refusals alike go to done_, so callbacks wait for Poll(). jobsMutex_ guards the job
 * queue and the stop flag, stateMutex_ the token and player. Jobs run one at a time in the order
 * queued, so a SignIn() queued first has finished before the next request starts.
 */
#include "services/client/http_games_service.h"

#include <httplib.h>

#include "services/api/api_json.h"
#include "services/backend/limits.h"
#include "services/backend/validation.h"

namespace pursuit::games {
namespace {

using api::Json;

// Status 0 means no HTTP answer arrived, so the transport error is reported instead. Otherwise the
// message comes from the JSON body, and a body without one gives, for a 503, "the games server
// answered 503".
template <class T>
Result<T> Failed(const HttpGamesService::Answer& a) {
  if (a.status == 0) {
    return Result<T>::Fail(ErrorCode::Unavailable,
                           "cannot reach the games server: " + a.transportError);
  }
  Result<T> r = Result<T>::Fail(api::CodeForStatus(a.status),
                                a.body.is_object() ? a.body.value("message", "") : "");
  if (r.message.empty()) r.message = "the games server answered " + std::to_string(a.status);
  r.retryAfterSeconds = a.retryAfterSeconds;
  return r;
}

// Only a 2xx body reaches the decoder. A redirect counts as a failure too, since the connection
// doesn't follow it.
template <class T, class Decode>
Result<T> Decoded(const HttpGamesService::Answer& a, Decode decode) {
  if (a.status < 200 || a.status >= 300) return Failed<T>(a);
  return decode(a.body);
}

// Ids are put into request paths unescaped, so they are held to characters that mean nothing
// special in a URL.
bool IsId(const std::string& id) { return IsToken(id, 1, 64); }

}  // namespace

// The worker thread's one HTTP connection (kept alive between requests).
class HttpGamesService::Connection {
 public:
  Connection(const ServiceUrl& url, const HttpServiceConfig& config)
      : base_(url.basePath), client_(url.Origin()) {
    client_.set_connection_timeout(config.connectTimeoutSeconds, 0);
    client_.set_read_timeout(config.readTimeoutSeconds, 0);
    // The configured read timeout serves for writes as well.
    client_.set_write_timeout(config.readTimeoutSeconds, 0);
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);
    client_.set_follow_location(false);
    if (url.https) {
      client_.enable_server_certificate_verification(true);
      client_.set_ca_cert_path(config.caCertFile.c_str());
    }
  }

  // Makes one request and waits for its answer. Any method other than GET, POST and PUT is sent as
  // DELETE, which carries no body here. The token may be empty, as it is for signing in, and then
  // no Authorization header goes out.
  Answer Send(const std::string& method, const std::string& path, const Json* body,
              const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const std::string full = base_ + path;
    const std::string text = body ? body->dump() : std::string();
    httplib::Result res =
        method == "GET"    ? client_.Get(full.c_str(), headers)
        : method == "POST" ? client_.Post(full.c_str(), headers, text, "application/json")
        : method == "PUT"  ? client_.Put(full.c_str(), headers, text, "application/json")
                           : client_.Delete(full.c_str(), headers);
    Answer a;
    // No response at all: status keeps the value that Failed() reads as unreachable.
    if (!res) {
      a.transportError = httplib::to_string(res.error());
      return a;
    }
    a.status = res->status;
    // Parsing without exceptions marks bad JSON as discarded. It is replaced by null, so an HTML
    // error page from a proxy simply fails the is_object() checks later on.
    a.body = Json::parse(res->body, nullptr, false);
    if (a.body.is_discarded()) a.body = Json();
    const std::string retry = res->get_header_value("Retry-After");
    // A missing header, or one holding a date instead of seconds, becomes 0.
    a.retryAfterSeconds = std::atoi(retry.c_str());
    return a;
  }

 private:
  std::string base_;
  httplib::Client client_;
};

// The worker starts last, once the connection it uses exists. After a configuration error there is
// neither, and Enqueue() has to refuse every operation.
HttpGamesService::HttpGamesService(HttpServiceConfig config) : config_(std::move(config)) {
  if (!ParseServiceUrl(config_.url, &url_, &configError_)) return;
  if (!IsValidDeviceId(config_.credentials.deviceId) ||
      !IsValidSecret(config_.credentials.secret)) {
    configError_ = "the device credentials are malformed";
    return;
  }
  connection_ = std::make_unique<Connection>(url_, config_);
  worker_ = std::thread([this] { WorkerLoop(); });
}

// The flag is set under the lock so the worker can't miss it between testing its condition and
// going to sleep. A request already under way is finished first, so the join can last as long as
// that request's timeouts. Callbacks of dropped requests never run.
HttpGamesService::~HttpGamesService() {
  {
    std::lock_guard lock(jobsMutex_);
    stopping_ = true;
    jobs_.clear();  // requests not yet sent are dropped with the service
  }
  jobsReady_.notify_all();
  // There is no thread to join when the constructor stopped at a configuration error.
  if (worker_.joinable()) worker_.join();
}

void HttpGamesService::WorkerLoop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsReady_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Tested before taking a job, so stopping wins over work still queued.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs with the lock released; otherwise a caller in Enqueue() would wait for the whole
    // request.
    job();
  }
}

// Fails an operation without sending anything. The callback is still queued rather than called
// here, so it can't run inside the caller's own code. It may be answered before requests queued
// earlier.
template <class T>
void HttpGamesService::Refuse(Callback<T> done, ErrorCode code, std::string message) {
  Result<T> r = Result<T>::Fail(code, std::move(message));
  if (done) done_.Push([done = std::move(done), r = std::move(r)] { done(r); });
}

// Queues the job together with its callback. The job runs on the worker thread, so it must own
// what it uses; the callers capture their arguments by value for that reason.
template <class T>
void HttpGamesService::Enqueue(Callback<T> done, std::function<Result<T>()> job) {
  if (!configError_.empty()) return Refuse(std::move(done), ErrorCode::BadRequest, configError_);
  {
    std::lock_guard lock(jobsMutex_);
    // Mutable because the callback is moved out of the capture into the result queue; each job
    // runs once.
    jobs_.push_back([this, done = std::move(done), job = std::move(job)]() mutable {
      Result<T> r = job();
      if (done) done_.Push([done = std::move(done), r = std::move(r)] { done(r); });
    });
  }
  jobsReady_.notify_one();
}

// Runs on the worker thread, both for SignIn() and when Authorized() renews a session. The request
// is made before stateMutex_ is taken, and token and player are replaced together under it, so a
// reader never sees one without the other.
Result<PlayerInfo> HttpGamesService::DoSignIn() {
  DeviceSignIn in{config_.credentials.deviceId, config_.credentials.secret, config_.playerName};
  const Json body = api::SignInBody(in);
  const Answer a = connection_->Send("POST", "/v1/sessions/device", &body, "");
  Result<Session> s = Decoded<Session>(a, api::SessionFrom);
  std::lock_guard lock(stateMutex_);
  if (!s.ok()) {
    // Only a refusal ends the session; a network fault keeps the one we have.
    if (s.code == ErrorCode::Unauthorized) token_.clear(), player_ = {};
    return Result<PlayerInfo>::From(s);
  }
  token_ = s.value.token;
  player_ = s.value.player;
  return Result<PlayerInfo>::Ok(player_);
}

// Sends a request with the current token. Without a token nothing is sent: the caller gets a 401
// made here, in the form Failed() reads from the server. If signing in again fails, the first 401
// is what the caller sees.
HttpGamesService::Answer HttpGamesService::Authorized(const std::string& method,
                                                      const std::string& path, const Json* body) {
  std::string token;
  {
    std::lock_guard lock(stateMutex_);
    token = token_;
  }
  if (token.empty()) {
    Answer a;
    a.status = 401;
    a.body = api::ErrorJson(ErrorCode::Unauthorized, "not signed in");
    return a;
  }
  Answer a = connection_->Send(method, path, body, token);
  if (a.status != 401) return a;
  // The token expired (sessions last hours): sign in again once and repeat. Score
  // reports carry their run id, so a repeat is never counted twice.
  if (!DoSignIn().ok()) return a;
  std::lock_guard lock(stateMutex_);
  token = token_;
  return connection_->Send(method, path, body, token);
}

void HttpGamesService::SignIn(Callback<PlayerInfo> done) {
  Enqueue<PlayerInfo>(std::move(done), [this] { return DoSignIn(); });
}

// Says that a token is held, not that the server still accepts it; an expired one shows up only
// with the next request.
bool HttpGamesService::IsSignedIn() const {
  std::lock_guard lock(stateMutex_);
  return !token_.empty();
}

PlayerInfo HttpGamesService::LocalPlayer() const {
  std::lock_guard lock(stateMutex_);
  return player_;
}

void HttpGamesService::ReportScore(ScoreReport report, Callback<ScoreReportResult> done) {
  // Chosen before the job is queued, so a repeat after a renewed session carries the same id.
  if (report.runId.empty()) report.runId = NewRunId();
  // Both ends are allowed: 0 and 86400000 ms pass, 86400001 is refused.
  if (!IsId(report.leaderboardId) || !IsValidRunId(report.runId) || report.score < 0 ||
      report.score > limits::kMaxScoreMs) {
    return Refuse(std::move(done), ErrorCode::BadRequest,
                  "a score report needs a leaderboard id, a run id and 0 to 86400000 ms");
  }
  Enqueue<ScoreReportResult>(std::move(done), [this, report] {
    const Json body = api::ScoreBody(report);
    return Decoded<ScoreReportResult>(
        Authorized("POST", "/v1/leaderboards/" + report.leaderboardId + "/scores", &body),
        api::ScoreResultFrom);
  });
}

void HttpGamesService::LoadLeaderboard(LeaderboardQuery q, Callback<LeaderboardPage> done) {
  if (!IsId(q.leaderboardId) || q.limit < 1 || q.limit > limits::kMaxPageSize || q.offset < 0 ||
      q.offset > limits::kMaxPageOffset) {
    return Refuse(
        std::move(done), ErrorCode::BadRequest,
        "a leaderboard query needs an id, a limit of 1 to 100 and an offset of 0 to 100000");
  }
  Enqueue<LeaderboardPage>(std::move(done), [this, q] {
    // Any other kind falls through to the top page. A global query for 25 entries ends in
    // "?page=top&scope=global&limit=25&offset=0".
    const char* page = q.kind == PageKind::AroundMe ? "around-me"
                       : q.kind == PageKind::Me     ? "me"
                                                    : "top";
    const std::string path =
        "/v1/leaderboards/" + q.leaderboardId + "?page=" + page +
        "&scope=" + (q.scope == UserScope::FriendsOnly ? "friends" : "global") +
        "&limit=" + std::to_string(q.limit) + "&offset=" + std::to_string(q.offset);
    return Decoded<LeaderboardPage>(Authorized("GET", path, nullptr), api::PageFrom);
  });
}

void HttpGamesService::ReportAchievementProgress(std::string id, double percent,
                                                 Callback<AchievementState> done) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!IsId(id) || !(percent >= 0.0 && percent <= 100.0)) {
    return Refuse(std::move(done), ErrorCode::BadRequest,
                  "achievement progress needs an id and 0 to 100 percent");
  }
  Enqueue<AchievementState>(std::move(done), [this, id, percent] {
    const Json body{{"percent", percent}};
    return Decoded<AchievementState>(Authorized("PUT", "/v1/achievements/" + id, &body),
                                     api::AchievementFrom);
  });
}

void HttpGamesService::LoadAchievements(Callback<std::vector<AchievementState>> done) {
  Enqueue<std::vector<AchievementState>>(std::move(done), [this] {
    return Decoded<std::vector<AchievementState>>(Authorized("GET", "/v1/achievements", nullptr),
                                                  api::AchievementsFrom);
  });
}

void HttpGamesService::ListSlots(Callback<std::vector<SlotMetadata>> done) {
  Enqueue<std::vector<SlotMetadata>>(std::move(done), [this] {
    return Decoded<std::vector<SlotMetadata>>(Authorized("GET", "/v1/slots", nullptr),
                                              api::SlotListFrom);
  });
}

void HttpGamesService::ReadSlot(std::string name, Callback<SlotData> done) {
  // The name becomes the last path segment; the check keeps out '/', '?' and the dot names, which
  // would change the path.
  if (!IsValidSlotName(name)) {
    return Refuse(std::move(done), ErrorCode::BadRequest, "malformed slot name");
  }
  Enqueue<SlotData>(std::move(done), [this, name] {
    return Decoded<SlotData>(Authorized("GET", "/v1/slots/" + name, nullptr), api::SlotFrom);
  });
}

// The size limit applies to the raw data, before it is encoded for the request. The description
// gets the same limit for characters and bytes, so the byte count decides; an empty one is
// allowed.
void HttpGamesService::CommitSlot(SlotCommit commit, Callback<SlotData> done) {
  if (!IsValidSlotName(commit.name) || commit.replacesRevision < 0 ||
      commit.data.size() > static_cast<size_t>(limits::kMaxSlotBytes) ||
      !IsCleanText(commit.description, limits::kMaxDescriptionBytes, limits::kMaxDescriptionBytes,
                   true)) {
    return Refuse(std::move(done), ErrorCode::BadRequest,
                  "a slot write needs a slot name, a revision, a printable description and at "
                  "most 262144 bytes");
  }
  Enqueue<SlotData>(std::move(done), [this, commit] {
    const Json body = api::SlotBody(commit);
    const Answer a = Authorized("PUT", "/v1/slots/" + commit.name, &body);
    if (a.status == 409 && a.body.is_object() && a.body.contains("current")) {
      // A stale write: the value is the slot as it stands, for the caller to merge.
      Result<SlotData> current = api::SlotFrom(a.body["current"]);
      // Code and message come from the 409, so the result remains a failure even though it carries
      // a value. If the current slot can't be decoded, the conflict is reported without it.
      Result<SlotData> r = Failed<SlotData>(a);
      if (current.ok()) r.value = std::move(current.value);
      return r;
    }
    // A successful write is answered with metadata only, so the data field stays empty; the caller
    // already has what it wrote.
    return Decoded<SlotData>(a, [](const Json& j) {
      Result<SlotMetadata> m = api::SlotMetadataFrom(j);
      if (!m.ok()) return Result<SlotData>::From(m);
      return Result<SlotData>::Ok(SlotData{m.value, std::nullopt});
    });
  });
}

// The revision travels in the query because DELETE is sent without a body. Conflicts are answered
// as in CommitSlot(), with the current slot in the value.
void HttpGamesService::DeleteSlot(std::string name, int64_t replacesRevision,
                                  Callback<SlotData> done) {
  if (!IsValidSlotName(name) || replacesRevision < 0) {
    return Refuse(std::move(done), ErrorCode::BadRequest, "malformed slot name or revision");
  }
  Enqueue<SlotData>(std::move(done), [this, name, replacesRevision] {
    const Answer a = Authorized(
        "DELETE", "/v1/slots/" + name + "?revision=" + std::to_string(replacesRevision), nullptr);
    if (a.status == 409 && a.body.is_object() && a.body.contains("current")) {
      Result<SlotData> current = api::SlotFrom(a.body["current"]);
      Result<SlotData> r = Failed<SlotData>(a);
      if (current.ok()) r.value = std::move(current.value);
      return r;
    }
    // Success again yields metadata and no data.
    return Decoded<SlotData>(a, [](const Json& j) {
      Result<SlotMetadata> m = api::SlotMetadataFrom(j);
      if (!m.ok()) return Result<SlotData>::From(m);
      return Result<SlotData>::Ok(SlotData{m.value, std::nullopt});
    });
  });
}

}  // namespace pursuit::games
