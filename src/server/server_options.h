#pragma once
// pursuit-server's command line.
#include <string>
#include <vector>

#include "server/games_server.h"
#include "services/backend/games_catalogue.h"

namespace pursuit::games {

struct ServerOptions {
  ServerConfig server;
  std::string database = "pursuit-games.db";
  std::string cataloguePath;  // empty: the game's own leaderboards and achievements
};

// Fills `out`; false with a message (or the help text, `exitCode` 0) in `message`.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions* out,
                        std::string* message, int* exitCode);

// "HOST:PORT", "[V6]:PORT" or ":PORT" (loopback); false when it is none of them.
bool ParseListenAddress(const std::string& text, std::string* host, int* port);

// A JSON file {"leaderboards": [...], "achievements": [...]} of ids.
bool LoadCatalogue(const std::string& path, GamesCatalogue* out, std::string* error);

}  // namespace pursuit::games
