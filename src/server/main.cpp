// pursuit-server: the self-hostable games service. Serves until SIGTERM or SIGINT, then
// finishes the requests in flight and exits 0.
#include <pthread.h>
#include <signal.h>

#include <thread>

#include "server/games_server.h"
#include "server/server_options.h"
#include "services/backend/tokens.h"
#include "services/storage/database.h"

using namespace pursuit::games;

int main(int argc, char** argv) {
  ServerOptions options;
  std::string message;
  int exitCode = 0;
  if (!ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &message,
                          &exitCode)) {
    std::fputs(message.c_str(), exitCode == 0 ? stdout : stderr);
    return exitCode == 0 ? 0 : 2;
  }
  ServerLog log;
  if (!InitTokens()) {
    log.Error("start_failed", {{"reason", "libsodium cannot start (no random source)"}});
    return 1;
  }
  GamesCatalogue catalogue = GamesCatalogue::Default();
  if (!options.cataloguePath.empty() &&
      !LoadCatalogue(options.cataloguePath, &catalogue, &message)) {
    log.Error("start_failed", {{"reason", message}});
    return 2;
  }

  // Signals go to one thread that waits for them; every other thread (the workers
  // httplib starts included) inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::string error;
  auto db = Database::Open(options.database, &error);
  if (!db) {
    log.Error("start_failed", {{"db", Database::Redacted(options.database)}, {"reason", error}});
    return 1;
  }
  log.Info("database", {{"db", Database::Redacted(options.database)},
                        {"engine", db->engine() == DbEngine::Postgres ? "postgresql" : "sqlite"}});
  GamesBackend backend(*db, catalogue);
  GamesServer server(backend, options.server, log);
  if (!server.Bind(&error)) {
    log.Error("start_failed", {{"reason", error}});
    return 1;
  }
  if (!IsLoopbackHost(options.server.host)) {
    log.Warn("not_loopback", {{"host", options.server.host},
                              {"advice", "serve it to the network only behind a TLS proxy"}});
  }

  std::thread signals([&] {
    int received = 0;
    sigwait(&stopSignals, &received);
    log.Info("stopping", {{"signal", received == SIGTERM ? "SIGTERM" : "SIGINT"}});
    server.Stop();
  });
  server.Run();
  // Run() can also end without a signal (the socket failed); wake the waiter then.
  pthread_kill(signals.native_handle(), SIGTERM);
  signals.join();
  return 0;
}
