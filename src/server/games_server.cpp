/*
 * Puts an HTTP front on the games backend: requests of all routed methods go through Handle, which
 * limits, parses, authenticates, dispatches, answers and logs them. The constructor sets up
 * httplib, Bind must succeed before Run, and Run blocks until Stop is called or the socket fails.
 * Worker threads run Handle at the same time and share the backend, the log and the two rate
 * limiters. Errors raised inside httplib are given the same JSON shape through its error and
 * exception handlers.
 */
#include "server/games_server.h"

#include <httplib.h>

#include <chrono>
#include <cmath>

#include "server/api_dispatch.h"
#include "services/api/api_json.h"
#include "services/api/api_request.h"
#include "services/backend/limits.h"
#include "services/backend/tokens.h"

namespace pursuit::games {
namespace {

// A request to the kernel, which may cut it to its own limit (net.core.somaxconn on Linux).
constexpr int kListenBacklog = 1024;

// Uses the steady clock, so setting the system's time can neither refill the rate limit buckets
// nor stall them. Only the difference between two values has a meaning.
double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives "abc" for "Bearer abc", and an empty string when the header is absent, has another prefix
// or holds nothing after it. Handle takes empty to mean a request without a session.
std::string BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  if (header.size() > kPrefix.size() && header.compare(0, kPrefix.size(), kPrefix) == 0) {
    return header.substr(kPrefix.size());
  }
  return {};
}

void Send(httplib::Response& res, const ApiResponse& a) {
  res.status = a.status;
  if (a.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(a.retryAfterSeconds));
  res.set_header("Cache-Control", "no-store");
  // With the default handler dump throws on text that is not valid UTF-8; replace writes a
  // substitute character instead, so an answer can still be sent.
  res.set_content(a.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                  "application/json");
}

}  // namespace

// Compares text and resolves nothing, so any other name for this machine counts as not loopback.
bool IsLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// The limiters read config_, not the parameter it was moved from, so config_ must stay declared
// before them in the class.
GamesServer::GamesServer(GamesBackend& backend, ServerConfig config, ServerLog& log)
    : backend_(backend),
      config_(std::move(config)),
      log_(log),
      byAddress_(config_.addressRate, config_.addressBurst),
      byToken_(config_.tokenRate, config_.tokenBurst),
      http_(std::make_unique<httplib::Server>()) {
  const int threads = std::max(1, config_.threads);
  // httplib calls this when it starts serving and owns the pool it gets back.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // httplib refuses longer bodies with 413 before reading them; each endpoint has its
  // own smaller cap below that.
  http_->set_payload_max_length(limits::kMaxBodyBytes);
  http_->set_read_timeout(config_.readTimeoutSeconds, 0);
  http_->set_write_timeout(config_.readTimeoutSeconds, 0);
  http_->set_keep_alive_timeout(5);
  // Answers are small: waiting to fill a packet (Nagle against delayed ACKs) would add
  // 40 ms to every request on a kept-alive connection.
  http_->set_tcp_nodelay(true);
  // The library creates the listening socket; we keep its descriptor to widen the
  // backlog after binding (the library's 5 drops the connects of a burst of clients,
  // which then wait a second to try again).
  http_->set_socket_options([this](socket_t sock) {
    int yes = 1;
    // Setting this callback replaces httplib's default socket options, so address reuse must be
    // asked for here. Without it a quick restart could fail to bind while old connections linger.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket_ = sock;
  });
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
  http_->Get(".*", handler);
  http_->Post(".*", handler);
  http_->Put(".*", handler);
  http_->Delete(".*", handler);
  http_->Patch(".*", handler);
  http_->Options(".*", handler);
  // Errors httplib answers itself (an oversize body, a malformed request line) get the
  // same JSON shape as ours.
  http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // httplib also calls this handler for error statuses that Handle set itself. Those already
    // have a body, which must not be overwritten.
    if (!res.body.empty()) return;
    const ErrorCode code = res.status == 413 ? ErrorCode::TooLarge : api::CodeForStatus(res.status);
    Send(res, ErrorResponse(code, res.status == 413 ? "the request body is too large"
                                                    : "the request could not be read"));
  });
  http_->set_exception_handler(
      [this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        // An exception leaves Handle before its request line is written, so it is logged here. The
        // client learns only that something failed inside.
        log_.Error("exception", {{"where", "request handler"}});
        Send(res, ErrorResponse(ErrorCode::Internal, "internal error"));
      });
  backend_.SetErrorSink([this](std::string_view detail) {
    log_.Error("storage", {{"detail", std::string(detail)}});
  });
}

GamesServer::~GamesServer() { Stop(); }

bool GamesServer::Bind(std::string* error) {
  if (config_.port == 0) {
    boundPort_ = http_->bind_to_any_port(config_.host);
  } else if (http_->bind_to_port(config_.host, config_.port)) {
    boundPort_ = config_.port;
  } else {
    boundPort_ = -1;
  }
  // A failed bind_to_any_port gives a negative port, so this one test covers both ways of binding.
  if (boundPort_ <= 0) {
    if (error) *error = "cannot listen on " + config_.host + ":" + std::to_string(config_.port);
    return false;
  }
  // The socket options callback ran during the bind, so the descriptor is known by now. Calling
  // listen again on a listening socket only changes its backlog.
  if (listenSocket_ >= 0) ::listen(listenSocket_, kListenBacklog);
  return true;
}

void GamesServer::Run() {
  // A Stop that came before Run must still count, or the server would start serving with nobody
  // left to stop it.
  if (stopped_) return;
  log_.Info("listening", {{"host", config_.host},
                          {"port", boundPort_},
                          {"threads", config_.threads},
                          {"loopback", IsLoopbackHost(config_.host)}});
  http_->listen_after_bind();
  log_.Info("stopped", {{"port", boundPort_}});
}

// May be called more than once: the destructor calls it again after a normal stop.
void GamesServer::Stop() {
  stopped_ = true;
  if (http_) http_->stop();
}

void GamesServer::Handle(const httplib::Request& req, httplib::Response& res) {
  const auto started = std::chrono::steady_clock::now();
  std::string playerId;
  // The lambda lets each early return end up at the same Send and log code below. It fills
  // playerId by reference, so the log line can name the player once the token is accepted.
  ApiResponse answer = [&]() -> ApiResponse {
    // Comes first, so a request over the limit costs neither parsing nor a backend call.
    if (auto wait = byAddress_.Take(req.remote_addr, NowSeconds())) {
      return ErrorResponse(ErrorCode::RateLimited, "too many requests from this address", *wait);
    }
    api::HttpRequestView view{req.method, req.path, {}, req.body};
    for (const auto& [key, value] : req.params) view.query.emplace_back(key, value);
    Result<api::ApiRequest> parsed = api::ParseApiRequest(view);
    if (!parsed.ok()) return ErrorResponse(parsed.code, parsed.message);

    const std::string token = BearerToken(req);
    if (!token.empty()) {
      // Checked before Authenticate to spare the backend. The key is a hash, so the limiter's
      // table never holds the token itself.
      if (auto wait = byToken_.Take(HashSecret(token), NowSeconds())) {
        return ErrorResponse(ErrorCode::RateLimited, "too many requests with this token", *wait);
      }
      Result<std::string> who = backend_.Authenticate(token);
      // A bad token is refused even where none is needed: the client believes it is
      // signed in and should learn otherwise.
      if (!who.ok()) return ErrorResponse(who.code, who.message);
      playerId = who.value;
    } else if (parsed.value.needsPlayer) {
      return ErrorResponse(ErrorCode::Unauthorized,
                           "sign in first: send Authorization: Bearer <token>");
    }
    return Dispatch(backend_, parsed.value, playerId, token);
  }();
  Send(res, answer);
  // Turning request logging off still leaves the lines for answers of 500 and above.
  if (config_.logRequests || answer.status >= 500) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    // The time is rounded to two decimals: 12.3456 ms becomes 1235 / 100 = 12.35.
    nlohmann::json fields = {{"method", req.method},
                             {"path", req.path},
                             {"status", answer.status},
                             {"ms", std::round(ms * 100) / 100},
                             {"remote", req.remote_addr}};
    if (!playerId.empty()) fields["player"] = playerId;
    if (answer.status >= 400) fields["error"] = answer.body.value("error", "");
    log_.Write(answer.status >= 500 ? ServerLog::Level::Error : ServerLog::Level::Info, "request",
               std::move(fields));
  }
}

}  // namespace pursuit::games
