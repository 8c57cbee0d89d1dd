#include "app/run_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

#include "game/bonus_item.h"

namespace pursuit::app {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto r1 = std::from_chars(begin, begin + x, w);
  auto r2 = std::from_chars(begin + x + 1, end, h);
  if (r1.ec != std::errc{} || r1.ptr != begin + x || r2.ec != std::errc{} || r2.ptr != end) {
    return false;
  }
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

ParseResult ParseRunOptions(int argc, const char* const* argv) {
  RunOptions o;
  CLI::App cli{"Pursuit: a top-down arcade chase game", "pursuit"};
  cli.add_flag("--headless", o.headless, "No window and no audio device; fixed frame step");
  CLI::Option* seconds =
      cli.add_option("--seconds", o.seconds,
                     "Length of a headless run in seconds (with --replay: the recording's length)")
          ->check(CLI::PositiveNumber);
  cli.add_option("--seed", o.seed, "Random seed");
  cli.add_option("--step", o.step, "Frame step of a headless run in seconds")
      ->check(CLI::Range(0.001, 0.25));
  cli.add_option("--stage", o.stage, "Start straight into a run on this stage (0-7)")
      ->check(CLI::Range(0, 7));
  cli.add_option("--car", o.car, "Start straight into a run with this car (0-62)")
      ->check(CLI::Range(0, 62));
  cli.add_flag("--autopilot", o.autopilot, "A built-in driver plays");
  cli.add_option("--menu", o.menu,
                 "Open the game at this menu panel (or the score table) instead of a run (with "
                 "--stage and --car selected)")
      ->check(CLI::IsMember({"cars", "stages", "table"}));
  cli.add_option("--record", o.recordFile, "Write the per-frame input to this file");
  cli.add_option("--replay", o.replayFile, "Play back the per-frame input of this file")
      ->check(CLI::ExistingFile);
  cli.add_option("--data-dir", o.dataDir, "Where the save file and preferences live");
  cli.add_option("--screenshot", o.screenshotFile, "Render --frames frames, write a PNG, exit");
  cli.add_option("--frames", o.frames, "Frames to render before the screenshot")
      ->check(CLI::Range(1, 100000));
  cli.add_flag("--demo", o.demo, "Show the engine's show-case scene");
  cli.add_flag("--dev-log", o.devLog, "Turn on the development log");
  std::string powerup;
  cli.add_option("--powerup", powerup,
                 "Developer: every run starts with this powerup carried (name or number 0-27)");
  cli.add_flag("--boot-timings", o.bootTimings,
               "Print on stderr when the first frame and the title are shown");
  std::string size;
  cli.add_option("--size", size, "Window size WIDTHxHEIGHT (default: fits the display)")
      ->check([](const std::string& v) {
        int w = 0, h = 0;
        return ParseWindowSize(v, w, h) ? std::string{} : std::string("expected WIDTHxHEIGHT");
      });
  cli.add_option("--orientation", o.orientation, "auto, landscape or portrait")
      ->check(CLI::IsMember({"auto", "landscape", "portrait"}));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in desktop full screen (F11 toggles)");
  cli.add_option("--max-fps", o.maxFps, "Frame cap in frames per second (0: none)")
      ->check(CLI::Range(0.0, 1000.0));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    // CLI11 answers 0 for --help; every real parse error is exit code 2.
    return {std::nullopt, code == 0 ? 0 : 2};
  }
  o.secondsGiven = seconds->count() > 0;
  if (!powerup.empty()) {
    const std::optional<int> index = FindItemIndex(powerup);
    if (!index) {
      std::cerr << "--powerup: unknown powerup '" << powerup << "'; valid ones (name or number):\n";
      for (int i = 0; i < kItemCount; ++i) {
        std::cerr << "  " << i << "  " << BonusItem(i, std::string(ItemNames()[i]), 0.f).nickname
                  << "\n";
      }
      return {std::nullopt, 2};
    }
    o.powerup = *index;
  }
  if (!size.empty()) ParseWindowSize(size, o.windowWidth, o.windowHeight);
  return {o, 0};
}

}  // namespace pursuit::app
