#include "app/run_options.h"

#include <CLI/CLI.hpp>

namespace pursuit::app {

ParseResult ParseRunOptions(int argc, const char* const* argv) {
  RunOptions o;
  CLI::App cli{"Pursuit: a top-down arcade chase game", "pursuit"};
  cli.add_flag("--headless", o.headless, "No window and no audio device; fixed frame step");
  cli.add_option("--seconds", o.seconds, "Length of a headless run in seconds")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", o.seed, "Random seed");
  cli.add_option("--step", o.step, "Frame step of a headless run in seconds")
      ->check(CLI::Range(0.001, 0.25));
  cli.add_option("--stage", o.stage, "Start straight into a run on this stage (0-7)")
      ->check(CLI::Range(0, 7));
  cli.add_option("--car", o.car, "Start straight into a run with this car (0-62)")
      ->check(CLI::Range(0, 62));
  cli.add_flag("--autopilot", o.autopilot, "A built-in driver plays");
  cli.add_option("--record", o.recordFile, "Write the per-frame input to this file");
  cli.add_option("--replay", o.replayFile, "Play back the per-frame input of this file")
      ->check(CLI::ExistingFile);
  cli.add_option("--data-dir", o.dataDir, "Where the save file and preferences live");
  cli.add_option("--screenshot", o.screenshotFile, "Render --frames frames, write a PNG, exit");
  cli.add_option("--frames", o.frames, "Frames to render before the screenshot")
      ->check(CLI::Range(1, 100000));
  cli.add_flag("--demo", o.demo, "Show the engine's show-case scene");
  cli.add_flag("--dev-log", o.devLog, "Turn on the development log");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    // CLI11 answers 0 for --help; every real parse error is exit code 2.
    return {std::nullopt, code == 0 ? 0 : 2};
  }
  return {o, 0};
}

}  // namespace pursuit::app
