/*
 * Turns the command line and the optional catalogue file into checked settings. ParseServerOptions
 * lets CLI11 fill the options, then has ParseListenAddress split the listen address. LoadCatalogue
 * is separate and is called by main once a path was given. All three report failure by returning
 * false and leave printing to the caller.
 */
#include "server/server_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "services/backend/validation.h"

namespace pursuit::games {

bool ParseListenAddress(const std::string& text, std::string* host, int* port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string h = text.substr(0, colon);
  const std::string p = text.substr(colon + 1);
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  if (h.empty()) h = "127.0.0.1";
  int n = -1;
  auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), n);
  // The whole port text must be used up, so "80x" fails although from_chars reads 80 from it. An
  // empty port fails through ec.
  if (ec != std::errc() || end != p.data() + p.size() || n < 0 || n > 65535) return false;
  *host = h;
  *port = n;
  return true;
}

bool LoadCatalogue(const std::string& path, GamesCatalogue* out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON gives a discarded value. That is not an object, so list
  // refuses it and the caller gets the usual message.
  const auto j = nlohmann::json::parse(text.str(), nullptr, false);
  auto list = [&](const char* key, std::vector<std::string>* ids) {
    // The order matters: j is const, and reading a missing key of a const object with [] is
    // undefined.
    if (!j.is_object() || !j.contains(key) || !j[key].is_array()) return false;
    for (const auto& id : j[key]) {
      if (!id.is_string() || !IsToken(id.get<std::string>(), 1, 64)) return false;
      ids->push_back(id.get<std::string>());
    }
    return true;
  };
  // Filled apart from out, so a file with one bad id leaves the caller's catalogue as it was.
  GamesCatalogue c;
  if (!list("leaderboards", &c.leaderboards) || !list("achievements", &c.achievements)) {
    *error = path +
             ": expected {\"leaderboards\": [ids], \"achievements\": [ids]} with ids of "
             "1 to 64 letters, digits, '-' or '_'";
    return false;
  }
  *out = std::move(c);
  return true;
}

// Options are bound straight to the fields of out, so the initial values there are the defaults
// that the help text shows. After a failure some fields may already have changed. The args must
// not include the program name.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions* out,
                        std::string* message, int* exitCode) {
  CLI::App app{
      "pursuit-server: the self-hosted games service of Pursuit (sign-in, leaderboards, "
      "achievements, saved games) over HTTP/JSON. Put a TLS reverse proxy in front of "
      "it for anything but loopback."};
  std::string listen = "127.0.0.1:8080";
  bool quiet = false;
  app.add_option("--listen", listen, "HOST:PORT to listen on (port 0: any free port)")
      ->capture_default_str();
  app.add_option("--db", out->database, "SQLite file, or a postgresql:// connection URI")
      ->capture_default_str();
  app.add_option("--threads", out->server.threads, "worker threads")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  app.add_option("--address-rate", out->server.addressRate,
                 "requests per second per client address (0: no limit)")
      ->check(CLI::Range(0.0, 1e6))
      ->capture_default_str();
  app.add_option("--address-burst", out->server.addressBurst, "burst per client address")
      ->check(CLI::Range(1.0, 1e6))
      ->capture_default_str();
  app.add_option("--token-rate", out->server.tokenRate,
                 "requests per second per session token (0: no limit)")
      ->check(CLI::Range(0.0, 1e6))
      ->capture_default_str();
  app.add_option("--token-burst", out->server.tokenBurst, "burst per session token")
      ->check(CLI::Range(1.0, 1e6))
      ->capture_default_str();
  app.add_option("--catalogue", out->cataloguePath,
                 "JSON file of leaderboard and achievement ids (default: the game's own)");
  app.add_flag("--quiet", quiet, "no log line per request (errors are still logged)");

  // CLI11's parse for a vector takes arguments from the back, so they must be handed over in
  // reverse.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // Asking for help also arrives here as a ParseError. Then exit gives 0 and writes the help
    // text; for real errors it gives another code. Both streams are the same, so message gets the
    // text either way.
    std::ostringstream text;
    *exitCode = app.exit(e, text, text);
    *message = text.str();
    return false;
  }
  // Checked after parsing, because CLI11 sees the address as plain text.
  if (!ParseListenAddress(listen, &out->server.host, &out->server.port)) {
    *message = "--listen must be HOST:PORT, for example 127.0.0.1:8080\n";
    *exitCode = 2;
    return false;
  }
  out->server.logRequests = !quiet;
  return true;
}

}  // namespace pursuit::games
