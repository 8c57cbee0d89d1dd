/*
 * Turns the command line into a RunOptions, or into a message with an exit code. CLI11 checks each
 * option by itself through validators; what depends on several options, or on the game's own
 * tables of powerups and tiles, is checked after the parse. Values that need their own conversion
 * (seed, powerup, window size) are first kept as text and converted at the end. Nothing is printed
 * here: the caller picks the stream by the exit code.
 */
#include "app/run_options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <sstream>

#include "content/stages/stage_content.h"
#include "engine/core/time.h"
#include "game/bonus_item.h"

// PURSUIT_VERSION: set by the build from the project's version (src/app/CMakeLists.txt).

namespace pursuit::app {
namespace {

// "0.25", "1e-300", "600": a number as a person writes it, never 300 digits.
std::string Human(double v) {
  // Whole numbers below 1e15 are written out, so 1e7 becomes "10000000"; 1e300 is whole as well
  // but goes to the short form, "1e+300".
  if (v == std::floor(v) && std::fabs(v) < 1e15) return fmt::format("{:.0f}", v);
  return fmt::format("{:.6g}", v);
}

// A real number in [low, high]; `what` says what it is in the message.
CLI::Validator RealIn(double low, double high, bool lowOpen, std::string unit) {
  // CLI11 takes a returned text as the error and an empty one as success. The lambda copies the
  // limits and the unit because it runs during the parse, long after RealIn has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0.0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc{} || end != text.data() + text.size()) return "expected a number";
        // Needed before the range test: comparisons with NaN are false, so it would pass as in
        // range.
        if (!std::isfinite(v)) return "expected a finite number";
        // With lowOpen the lower limit itself is refused: --seconds 0 answers "0 must be more than
        // 0 and at most 10000000 seconds".
        if ((lowOpen ? v <= low : v < low) || v > high) {
          return fmt::format("{} must be {} {} and at most {}{}", Human(v),
                             lowOpen ? "more than" : "at least", Human(low), Human(high), unit);
        }
        return {};
      },
      fmt::format("{}{} ... {}", lowOpen ? "> " : "", Human(low), Human(high)));
}

}  // namespace

// The longest frame the game clock runs as it is: at most this many physics
// steps fit in one frame, the rest would be dropped.
constexpr double kLongestStep = Time::kFixedStep * Time::kMaxStepsPerFrame;
// Together with kLongestRun this caps a run set on the command line at 1e7 / 0.001 = 1e10 frames,
// more than a 32-bit int can count.
constexpr double kShortestStep = 0.001;
// Some 115 days of play: beyond that a headless run is a typing mistake.
constexpr double kLongestRun = 1e7;
// The screenshot's wait for a powerup fired, in frames, when --frames is not given.
constexpr int kShotAfterFireFrames = 6000;

// Width and height are written only on success; on false the caller's values stand.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // Each number must fill its side of the first 'x'. In "1280x720" that is at index 4, so the
  // ranges are 0 to 4 and 5 to the end. "1280x" leaves the second range empty and "1280x720x2"
  // stops early at the second 'x'; both are refused.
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
  cli.set_version_flag("--version", std::string("pursuit ") + PURSUIT_VERSION,
                       "Print the version and exit");
  cli.add_flag("--headless", o.headless, "No window and no audio device; fixed frame step");
  CLI::Option* seconds =
      cli.add_option("--seconds", o.seconds,
                     "Length of a headless run in seconds (with --replay: the recording's length)")
          ->check(RealIn(0.0, kLongestRun, true, " seconds"));
  // Taken as text so that the validator can tell a number that is too large from one that is
  // malformed.
  std::string seedText;
  CLI::Option* seed = cli.add_option("--seed", seedText, "Random seed (0 ... 2^64 - 1)")
                          ->check(CLI::Validator(
                              [](std::string& text) -> std::string {
                                uint64_t v = 0;
                                const auto [end, ec] =
                                    std::from_chars(text.data(), text.data() + text.size(), v);
                                // Must come before the general test, which would catch this error
                                // too and lose the clearer message: 18446744073709551616 is one
                                // too many.
                                if (ec == std::errc::result_out_of_range)
                                  return text + " is above 2^64 - 1";
                                if (ec != std::errc{} || end != text.data() + text.size()) {
                                  return "expected a whole number from 0 to 2^64 - 1";
                                }
                                return {};
                              },
                              "0 ... 2^64 - 1"));
  CLI::Option* step =
      cli.add_option("--step", o.step,
                     fmt::format("Frame step of a headless run in seconds ({} ... {}: the game "
                                 "clock runs at most {} physics steps of {} s in one frame)",
                                 Human(kShortestStep), Human(kLongestStep), Time::kMaxStepsPerFrame,
                                 Human(Time::kFixedStep)))
          ->check(RealIn(kShortestStep, kLongestStep, false, " seconds a frame"));
  // The option is an optional that stays empty unless given; LoadFirstScene and the replay check
  // both rely on that.
  cli.add_option("--stage", o.stage, "Start straight into a run on this stage (0-7)")
      ->check(CLI::Range(0, 7));
  cli.add_option("--car", o.car, "Start straight into a run with this car (0-62)")
      ->check(CLI::Range(0, 62));
  cli.add_flag("--autopilot", o.autopilot, "A built-in driver plays");
  cli.add_option("--menu", o.menu,
                 "Open the game at its title, this menu panel, the score table, the trophy room or "
                 "a games service screen instead of a run (with --stage and --car selected)")
      ->check(CLI::IsMember({"title", "cars", "stages", "table", "trophies", "online",
                             "leaderboards", "achievements", "saves"}));
  cli.add_option("--record", o.recordFile, "Write the per-frame input to this file");
  cli.add_option("--replay", o.replayFile, "Play back the per-frame input of this file")
      ->check(CLI::ExistingFile);
  cli.add_option("--data-dir", o.dataDir, "Where the save file and preferences live");
  cli.add_option("--games-server,--services", o.gamesServer,
                 "Use this pursuit-server (https://..., or http:// on this machine) and remember "
                 "it; \"local\" goes back to the games service inside the game");
  cli.add_option("--screenshot", o.screenshotFile, "Render --frames frames, write a PNG, exit");
  CLI::Option* frames =
      cli.add_option("--frames", o.frames, "Frames to render before the screenshot")
          ->check(CLI::Range(1, 100000));
  cli.add_option("--shot-after-fire", o.shotAfterFire,
                 "Developer: take the --screenshot this many game seconds after the first powerup "
                 "is fired (--frames, default here 6000, caps the wait)")
      ->check(RealIn(0.0, 600.0, false, " seconds"));
  cli.add_flag("--demo", o.demo, "Show the engine's show-case scene");
  cli.add_flag("--dev-log", o.devLog, "Turn on the development log");
  std::string powerup;
  // Held as text because a name or a number is accepted; FindItemIndex sorts that out after the
  // parse.
  cli.add_option("--powerup", powerup,
                 "Developer: every run starts with this powerup carried (name or number 0-27)");
  cli.add_option("--portals-from", o.portalsFrom,
                 "Developer: warp portals open from this many seconds into every run")
      ->check(CLI::Range(0, 600));
  cli.add_option("--tile", o.startTile,
                 "Developer: a stage with a tile of this name starts on it (its set piece "
                 "included)");
  cli.add_flag("--boot-timings", o.bootTimings,
               "Print on stderr when the first frame and the title are shown");
  std::string size;
  cli.add_option("--size", size, "Window size WIDTHxHEIGHT (default: fits the display)")
      ->check([](const std::string& v) {
        // These two are thrown away: the check only judges the text, and the size is stored after
        // the parse.
        int w = 0, h = 0;
        return ParseWindowSize(v, w, h) ? std::string{} : std::string("expected WIDTHxHEIGHT");
      });
  cli.add_option("--orientation", o.orientation, "auto, landscape or portrait")
      ->check(CLI::IsMember({"auto", "landscape", "portrait"}));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in desktop full screen (F11 toggles)");
  cli.add_option("--max-fps", o.maxFps, "Frame cap in frames per second (0: none)")
      ->check(RealIn(0.0, 1000.0, false, " frames a second"));
  std::ostringstream out, err;
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit() writes the help, version or error text into the two streams, which are joined into
    // the message below.
    const int code = cli.exit(e, out, err);
    // CLI11 answers 0 for --help and --version; every real parse error is exit code 2.
    return {std::nullopt, code == 0 ? 0 : 2, out.str() + err.str()};
  }
  // The counts tell an option typed with its default value from one left out. ApplyRecordedRun
  // needs that for the seed and step: only a typed value can conflict with a recording.
  o.secondsGiven = seconds->count() > 0;
  o.seedGiven = seed->count() > 0;
  o.stepGiven = step->count() > 0;
  o.framesGiven = frames->count() > 0;
  // Waiting for a powerup to be fired can take many frames: a long cap unless one is given.
  if (o.shotAfterFire >= 0.0 && !o.framesGiven) o.frames = kShotAfterFireFrames;
  // No result check is needed, since the validator has already accepted this very text. Without
  // --seed the default stays.
  if (o.seedGiven) std::from_chars(seedText.data(), seedText.data() + seedText.size(), o.seed);
  // Fewer than one frame would end the run before it starts.
  if (o.secondsGiven && std::llround(o.seconds / o.step) < 1) {
    // The rounding is the one RunHeadless uses for its frame count, so the two must stay alike.
    // With a step of 0.01, 0.004 seconds rounds to 0 frames and is refused, while 0.005 rounds up
    // to 1 and runs.
    return {std::nullopt, 2,
            fmt::format("--seconds: {} is shorter than one frame of {} s\n", Human(o.seconds),
                        Human(o.step))};
  }
  if (!powerup.empty()) {
    const std::optional<int> index = FindItemIndex(powerup);
    if (!index) {
      std::ostringstream list;
      list << "--powerup: unknown powerup '" << powerup << "'; valid ones (name or number):\n";
      // The list is built from the item table itself, so it follows kItemCount when powerups are
      // added.
      for (int i = 0; i < kItemCount; ++i) {
        list << "  " << i << "  " << BonusItem(i, std::string(ItemNames()[i]), 0.f).nickname
             << "\n";
      }
      return {std::nullopt, 2, list.str()};
    }
    o.powerup = *index;
  }
  if (!o.startTile.empty() && !content::IsStageTileName(o.startTile)) {
    std::string list = "--tile: no stage has a tile '" + o.startTile + "'; the tiles are:";
    for (const std::string& name : content::StageTileNames()) list += " " + name;
    return {std::nullopt, 2, list + "\n"};
  }
  // The result can be ignored because the option's check ran the same function on this text.
  // Without --size the window fields keep their defaults.
  if (!size.empty()) ParseWindowSize(size, o.windowWidth, o.windowHeight);
  return {o, 0, {}};
}

}  // namespace pursuit::app
