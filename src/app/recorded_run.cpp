/*
 * Turns the options that shape a game into text fields for a recording, and back again for a
 * replay. RecordedRunFields writes the pairs; ResolveReplayOptions reads them from the file's
 * header and hands them to ApplyRecordedRun, which checks each against what the player gave. This
 * has to happen before the world is built, because the seed goes into its constructor.
 */
#include "app/recorded_run.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "game/bonus_item.h"

namespace pursuit::app {
namespace {

// Written for an option that was left out. It differs from a missing key: "none" is compared with
// the player's option, while a missing key leaves that option as it is.
constexpr std::string_view kNone = "none";

std::string OptionalText(const std::optional<int>& v) {
  return v ? std::to_string(*v) : std::string(kNone);
}

// The whole text must be used up: "12" passes, "12a" and "" fail. For "12a" out has already become
// 12, so use it only after true.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

RunFields RecordedRunFields(const RunOptions& o) {
  return {
      {"seed", std::to_string(o.seed)},
      {"stage", OptionalText(o.stage)},
      {"car", OptionalText(o.car)},
      // Exactly the double: the replayed frames carry their own lengths, but a
      // run that goes on after the recording ends uses this one.
      {"step", fmt::format("{:.17g}", o.step)},
      {"menu", o.menu.empty() ? std::string(kNone) : o.menu},
      // The carried powerup of --powerup: without it the replay would be another game.
      {"powerup", o.powerup >= 0 ? std::to_string(o.powerup) : std::string(kNone)},
  };
}

// Fields are applied as they are read, so after a failure the earlier ones have already changed o;
// the caller must then give up the run.
bool ApplyRecordedRun(RunOptions& o, const RunFields& run, std::string& error) {
  auto conflict = [&](std::string_view option, const std::string& given,
                      const std::string& recorded) {
    error = fmt::format(
        "{} {} conflicts with the recording '{}', which was made with {} {}; leave the option out "
        "to replay it as recorded",
        option, given, o.replayFile, option, recorded);
    return false;
  };
  auto damaged = [&](std::string_view key, const std::string& value) {
    error = fmt::format("the input recording '{}' was refused: its run line has a damaged {} ({})",
                        o.replayFile, key, value);
    return false;
  };
  for (const auto& [key, value] : run) {
    if (key == "seed") {
      uint64_t seed = 0;
      if (!ParseWhole(value, seed)) return damaged(key, value);
      // Any 64-bit number is a valid seed, so only seedGiven can tell a chosen seed from the
      // default.
      if (o.seedGiven && o.seed != seed) return conflict("--seed", std::to_string(o.seed), value);
      o.seed = seed;
    } else if (key == "stage" || key == "car") {
      std::optional<int>& field = key == "stage" ? o.stage : o.car;
      // The same upper limits as --stage and --car in ParseRunOptions; change them together.
      const int most = key == "stage" ? 7 : 62;
      std::optional<int> recorded;
      if (value != kNone) {
        int v = 0;
        if (!ParseWhole(value, v) || v < 0 || v > most) return damaged(key, value);
        recorded = v;
      }
      // An empty optional takes part in the comparison: --stage 3 against a recorded "none" is a
      // conflict, while an absent --stage simply takes the recorded value.
      if (field && field != recorded) return conflict("--" + key, std::to_string(*field), value);
      field = recorded;
    } else if (key == "step") {
      double step = 0.0;
      // from_chars also reads "inf" and "nan" as doubles, hence the finite test.
      if (!ParseWhole(value, step) || !std::isfinite(step) || step <= 0.0) {
        return damaged(key, value);
      }
      // Exact comparison works because 17 significant digits bring back the same double: 0.1 is
      // stored as 0.10000000000000001.
      if (o.stepGiven && o.step != step) {
        return conflict("--step", fmt::format("{:.6g}", o.step), fmt::format("{:.6g}", step));
      }
      o.step = step;
    } else if (key == "menu") {
      const std::string recorded = value == kNone ? std::string() : value;
      if (!recorded.empty() && recorded != "cars" && recorded != "stages" && recorded != "table")
        return damaged(key, value);
      if (!o.menu.empty() && o.menu != recorded) return conflict("--menu", o.menu, value);
      o.menu = recorded;
    } else if (key == "powerup") {
      int recorded = -1;
      // "none" skips the parse and leaves -1, the value that stands for no powerup in RunOptions
      // too.
      if (value != kNone &&
          (!ParseWhole(value, recorded) || recorded < 0 || recorded >= kItemCount))
        return damaged(key, value);
      if (o.powerup >= 0 && o.powerup != recorded) {
        return conflict("--powerup", std::to_string(o.powerup), value);
      }
      o.powerup = recorded;
    }
    // Fields of later versions are left to them.
  }
  return true;
}

bool ResolveReplayOptions(RunOptions& options, std::string& error) {
  if (options.replayFile.empty()) return true;
  // Only used for the run fields; InputFeed opens the file again for its frames.
  InputReplay header;
  if (!header.OpenHeader(options.replayFile, error)) return false;
  return ApplyRecordedRun(options, header.run(), error);
}

}  // namespace pursuit::app
