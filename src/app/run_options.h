#pragma once
// The command line of the pursuit program: one contract for players, tests and
// benchmarks.
#include <cstdint>
#include <optional>
#include <string>

namespace pursuit::app {

struct RunOptions {
  bool headless = false;
  double seconds = 10.0;      // length of a headless run, in simulated frame time
  bool secondsGiven = false;  // --seconds was on the command line
  uint64_t seed = 1;
  bool seedGiven = false;
  double step = 1.0 / 60.0;  // frame length of a headless run
  bool stepGiven = false;
  std::optional<int> stage;
  std::optional<int> car;
  bool autopilot = false;
  // Open the game at this menu panel ("cars" or "stages") instead of starting a
  // run; --stage and --car then only select.
  std::string menu;
  std::string recordFile;
  std::string replayFile;
  std::string dataDir;
  // --games-server: a pursuit-server URL to use and remember, or "local" for the
  // embedded backend again; empty keeps what is remembered.
  std::string gamesServer;
  std::string screenshotFile;
  int frames = 60;
  bool framesGiven = false;
  // --shot-after-fire: the screenshot waits for the first powerup fired and
  // this many game seconds more (--frames then only caps the wait); -1 off.
  double shotAfterFire = -1.0;
  bool demo = false;
  bool devLog = false;
  // --powerup: every run starts with this powerup (its number) carried; -1 none.
  int powerup = -1;
  // --portals-from: warp portals open from this many seconds into a run; -1: the stage's own time.
  int portalsFrom = -1;
  // --tile: a stage having a tile of this name starts on it; empty: the usual start.
  std::string startTile;
  bool bootTimings = false;  // print how long the start-up took (the boot benchmark)
  // The window. A size of 0 picks one that fits the display in the chosen
  // orientation; "auto" follows the window's shape, the others force one.
  int windowWidth = 0;
  int windowHeight = 0;
  std::string orientation = "auto";
  bool fullscreen = false;
  double maxFps = 0.0;  // 0: no cap beyond vsync
};

struct ParseResult {
  std::optional<RunOptions> options;  // empty: exit with exitCode
  int exitCode = 0;
  // What to print before exiting: the usage, or what is wrong and how to ask
  // for help. Code 0 goes to standard output, 2 to standard error.
  std::string message;
};

// "1280x720" into its sides (64 to 16384 pixels each); false otherwise.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Parses argv; on bad options answers exit code 2 with the message, on
// --help the usage, on --version the version, and 0.
ParseResult ParseRunOptions(int argc, const char* const* argv);

}  // namespace pursuit::app
