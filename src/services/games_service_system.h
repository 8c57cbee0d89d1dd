#pragma once
// The games service of the running game, as an engine service of the world: it owns
// the client (the embedded backend, or the HTTP client of a pursuit-server) and polls
// it once per frame, so every answer reaches the game on the main thread, between
// the frame's updates and its drawing, and never in the middle of game code.
//
// Which one: the server URL given on the command line (--games-server URL), else
// the one remembered in the preferences ("GamesServer"), else the embedded backend
// in the data directory. "local" on the command line forgets a remembered server.
#include <memory>
#include <string>

#include "engine/core/system.h"
#include "engine/store/prefs_store.h"
#include "services/client/games_service.h"

namespace pursuit {

class DataDirectory;

// The client the settings chose, with what the options panel shows of it.
struct GamesServiceChoice {
  std::unique_ptr<games::GamesService> service;
  std::string label;  // "LOCAL" or the server's host:port
  bool embedded = true;
  std::string problem;  // why it cannot be used; empty when it can
};

class GamesServiceSystem : public WorldSystem {
 public:
  // What the command line may say instead of a URL: back to the embedded backend.
  static constexpr const char* kLocal = "local";

  // `label` is what the options panel shows ("LOCAL" or the server's address).
  GamesServiceSystem(std::unique_ptr<games::GamesService> service, std::string label,
                     bool embedded);
  ~GamesServiceSystem() override;

  explicit GamesServiceSystem(GamesServiceChoice choice);

  // The client for these settings: `commandLine` (a URL, "local" or empty) and the
  // remembered URL in `prefs`, which a URL on the command line replaces. `dataFile`
  // is where the embedded backend keeps its database (empty: it cannot be used, and
  // the game plays offline).
  static GamesServiceChoice Choose(const std::string& commandLine, PrefsStore& prefs,
                                   const std::string& dataFile);

  games::GamesService& service() { return *service_; }
  const std::string& label() const { return label_; }
  bool embedded() const { return embedded_; }
  // Why the service cannot be used (a refused URL, a database that would not open);
  // empty when it can.
  const std::string& problem() const { return problem_; }

  void OnFrame() override { service_->Poll(); }

 private:
  std::unique_ptr<games::GamesService> service_;
  std::string label_;
  bool embedded_ = true;
  std::string problem_;
};

// The running world's games service, or null (a test world without one).
GamesServiceSystem* CurrentGamesService();

}  // namespace pursuit
