#pragma once
// pursuit-server's HTTP front: cpp-httplib with a fixed pool of worker threads, body
// size caps, token-bucket rate limits per client address and per session token (429
// with Retry-After), one structured log line per request, and a stop that lets the
// requests in flight finish. TLS is a reverse proxy's job; the server speaks plain
// HTTP and listens on loopback unless it is told another address.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "server/rate_limiter.h"
#include "server/server_log.h"
#include "services/backend/games_backend.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace pursuit::games {

struct ServerConfig {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port (see GamesServer::port)
  int threads = 8;
  double addressRate = 50.0;  // requests per second per client address (0: no limit)
  double addressBurst = 100.0;
  double tokenRate = 20.0;  // requests per second per session token (0: no limit)
  double tokenBurst = 40.0;
  bool logRequests = true;
  int readTimeoutSeconds = 10;
};

class GamesServer {
 public:
  GamesServer(GamesBackend& backend, ServerConfig config, ServerLog& log);
  ~GamesServer();

  // Binds the address; false with the reason in `error` when it cannot.
  bool Bind(std::string* error);
  // Serves until Stop(); returns once the requests in flight are answered.
  void Run();
  // Safe from any thread, also before Run().
  void Stop();

  int port() const { return boundPort_; }
  const ServerConfig& config() const { return config_; }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);

  GamesBackend& backend_;
  ServerConfig config_;
  ServerLog& log_;
  RateLimiter byAddress_, byToken_;
  std::unique_ptr<httplib::Server> http_;
  int boundPort_ = 0;
  int listenSocket_ = -1;
  std::atomic<bool> stopped_{false};
};

// True for 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(const std::string& host);

}  // namespace pursuit::games
