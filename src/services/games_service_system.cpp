/*
 * Picks the client that talks to the games service and holds it for the world. Choose first writes
 * a command-line setting into the preferences and then reads the URL back from there, so a new and
 * a remembered server follow one path: an empty URL gives the embedded client, any other the HTTP
 * client. A client that cannot be used is still returned, with the reason beside it, so service()
 * has an object to refer to. CurrentGamesService finds the system through the current world.
 */
#include "services/games_service_system.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "progress/pref_keys.h"
#include "services/backend/validation.h"
#include "services/client/device_credentials.h"
#include "services/client/embedded_games_service.h"
#include "services/client/http_games_service.h"

namespace pursuit {

namespace {

// A service that answers within about 4 s or is taken as not answering: the game
// goes on without it (a score stays in the local records, a download moves on).
constexpr int kAnswerSeconds = 4;

// The name the player signs up with: the account's login name in capitals when it
// makes a valid player name, else a plain one.
std::string PlayerName() {
  const char* user = std::getenv("USER");
  std::string name = user ? user : "";
  // toupper is undefined for negative char values, hence the cast to unsigned char.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Cut before the check: a login name of 20 characters is judged, and used, by its first 16.
  if (name.size() > 16) name.resize(16);
  return games::IsValidPlayerName(name) ? name : std::string("DRIVER");
}

}  // namespace

// problem_ stays empty here, so a client handed in this way counts as usable.
GamesServiceSystem::GamesServiceSystem(std::unique_ptr<games::GamesService> service,
                                       std::string label, bool embedded)
    : service_(std::move(service)), label_(std::move(label)), embedded_(embedded) {}

GamesServiceSystem::GamesServiceSystem(GamesServiceChoice choice)
    : service_(std::move(choice.service)),
      label_(std::move(choice.label)),
      embedded_(choice.embedded),
      problem_(std::move(choice.problem)) {}

GamesServiceSystem::~GamesServiceSystem() = default;

GamesServiceChoice GamesServiceSystem::Choose(const std::string& commandLine, PrefsStore& prefs,
                                              const std::string& dataFile) {
  if (commandLine == kLocal) {
    prefs.DeleteKey(pref::kGamesServer);
    prefs.Save();
  } else if (!commandLine.empty()) {
    // Stored at once, so the next start with an empty command line uses the same server.
    prefs.SetString(pref::kGamesServer, commandLine);
    prefs.Save();
  }
  const std::string url = prefs.GetString(pref::kGamesServer);
  if (url.empty()) {
    auto embedded = std::make_unique<games::EmbeddedGamesService>(dataFile, PlayerName());
    std::string error = embedded->error();
    if (!error.empty()) log::Platform("The local games service cannot be used: {}", error);
    return {std::move(embedded), "LOCAL", true, std::move(error)};
  }
  games::HttpServiceConfig config;
  config.url = url;
  config.credentials =
      games::LoadOrCreateDeviceCredentials(prefs, {pref::kGamesDeviceId, pref::kGamesDeviceSecret});
  config.playerName = PlayerName();
  config.connectTimeoutSeconds = kAnswerSeconds;
  config.readTimeoutSeconds = kAnswerSeconds;
  auto http = std::make_unique<games::HttpGamesService>(config);
  std::string error = http->configError();
  games::ServiceUrl parsed;
  std::string ignored;
  // The raw URL remains the label when it does not parse.
  std::string label = url;
  if (games::ParseServiceUrl(url, &parsed, &ignored)) {
    label = parsed.host + ":" + std::to_string(parsed.port);
  }
  if (!error.empty()) log::Platform("The games server {} cannot be used: {}", url, error);
  return {std::move(http), std::move(label), false, error};
}

GamesServiceSystem* CurrentGamesService() {
  World* w = World::current();
  return w ? w->system<GamesServiceSystem>() : nullptr;
}

}  // namespace pursuit
