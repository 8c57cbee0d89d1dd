// The command line: every bad option is refused with exit code 2 and a
// message that says what is wrong in numbers as a person writes them.
#include "app/run_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pursuit::app {
namespace {

// Runs command lines through ParseRunOptions and checks both halves of its answer: the options,
// present only on success, and the exit code with its message. Parse puts a program name in front,
// as a real argv has, so the tables hold just the arguments. It takes its vector by value, which
// leaves the caller's table as it was, and the list has no closing null pointer, so the parser has
// to go by the count. The bad options are table driven; the good ones sit at or near the accepted
// limits.
ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "pursuit");
  return ParseRunOptions(static_cast<int>(args.size()), args.data());
}

struct BadOption {
  std::vector<const char*> args;
  // A part of the message, not the whole of it, so wording around it may change without breaking
  // the case.
  const char* says;
};

TEST(RunOptionsTest, BadOptionsExitWithCodeTwoAndSayWhy) {
  // A run time has two lower limits, with different messages. 0 and -5 fail for not being above 0,
  // while 0.001 is above 0 but still less than one frame of 1/60 = 0.0166667 s, so no frame would
  // be played.
  const BadOption cases[] = {
      {{"--seconds", "nan"}, "--seconds: expected a finite number"},
      {{"--seconds", "inf"}, "--seconds: expected a finite number"},
      {{"--seconds", "0"}, "--seconds: 0 must be more than 0 and at most 10000000 seconds"},
      {{"--seconds", "-5"}, "--seconds: -5 must be more than 0"},
      {{"--seconds", "1e-300"}, "--seconds: 1e-300 is shorter than one frame of 0.0166667 s"},
      {{"--seconds", "0.001"}, "shorter than one frame"},
      {{"--seconds", "1e9"}, "1000000000 must be more than 0 and at most 10000000 seconds"},
      {{"--seconds", "ten"}, "--seconds: expected a number"},
      {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 2^64 - 1"},
      {{"--seed", "18446744073709551616"}, "--seed: 18446744073709551616 is above 2^64 - 1"},
      {{"--seed", "1.5"}, "--seed: expected a whole number"},
      {{"--step", "0.25"}, "--step: 0.25 must be at least 0.001 and at most 0.16 seconds a frame"},
      {{"--step", "0"}, "--step: 0 must be at least 0.001"},
      {{"--step", "nan"}, "--step: expected a finite number"},
      {{"--max-fps", "nan"}, "--max-fps: expected a finite number"},
      {{"--shot-after-fire", "-1"}, "--shot-after-fire: -1 must be at least 0"},
      {{"--stage", "8"}, "--stage"},
      {{"--car", "63"}, "--car"},
      {{"--portals-from", "-1"}, "--portals-from"},
      {{"--menu", "garage"}, "--menu"},
      {{"--size", "10x10"}, "--size"},
      {{"--orientation", "sideways"}, "--orientation"},
      {{"--no-such-option"}, "--no-such-option"},
      {{"--replay", "/nonexistent/recording.txt"}, "--replay"},
      {{"--tile", "nowhere"}, "--tile: no stage has a tile 'nowhere'; the tiles are: block park"},
  };
  for (const BadOption& c : cases) {
    // The arguments joined with spaces name the case in a failure, as the table has no other
    // label.
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    const ParseResult r = Parse(c.args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    // Numbers such as 1e-300 written in fixed form would run to hundreds of digits; the limit
    // catches a message that formats them that way.
    EXPECT_LT(r.message.size(), 300u) << "no 300-digit numbers";
  }
}

TEST(RunOptionsTest, GoodOptionsAreTakenAsWritten) {
  // Several values are the last ones allowed: the seed is 2^64 - 1, one below the refused
  // 18446744073709551616, 0.16 is the longest step, and stage 7 and car 62 come just before the
  // refused 8 and 63.
  const ParseResult r =
      Parse({"--headless", "--seconds", "2.5", "--seed", "18446744073709551615", "--step", "0.16",
             "--stage", "7", "--car", "62", "--portals-from", "3", "--tile", "ring"});
  ASSERT_TRUE(r.options) << r.message;
  EXPECT_EQ(r.options->seconds, 2.5);
  EXPECT_TRUE(r.options->secondsGiven);
  EXPECT_EQ(r.options->seed, UINT64_MAX);
  EXPECT_TRUE(r.options->seedGiven);
  EXPECT_EQ(r.options->step, 0.16);
  EXPECT_EQ(r.options->stage, 7);
  EXPECT_EQ(r.options->car, 62);
  EXPECT_EQ(r.options->portalsFrom, 3);
  EXPECT_EQ(r.options->startTile, "ring");

  // The seed has a usable default of 1, so its value alone cannot tell whether it was asked for;
  // the given flags carry that.
  const ParseResult defaults = Parse({"--headless"});
  ASSERT_TRUE(defaults.options);
  EXPECT_FALSE(defaults.options->seedGiven);
  EXPECT_FALSE(defaults.options->stepGiven);
  EXPECT_EQ(defaults.options->seed, 1u);
  EXPECT_EQ(defaults.options->portalsFrom, -1);

  // Waiting for a powerup to be fired: a long cap on the frames unless one is given.
  const ParseResult shot = Parse({"--screenshot", "a.png", "--shot-after-fire", "0.5"});
  ASSERT_TRUE(shot.options) << shot.message;
  EXPECT_EQ(shot.options->shotAfterFire, 0.5);
  EXPECT_GT(shot.options->frames, 1000);
  // A wait of 0 is a valid request, and an explicit frame count wins over the long cap: 90 stays
  // 90.
  const ParseResult capped = Parse({"--shot-after-fire", "0", "--frames", "90"});
  ASSERT_TRUE(capped.options) << capped.message;
  EXPECT_EQ(capped.options->frames, 90);
  // Since 0 is a real wait, the option left out is marked by -1 instead, and the frame count then
  // stays at the ordinary 60.
  EXPECT_EQ(defaults.options->shotAfterFire, -1.0);
  EXPECT_EQ(defaults.options->frames, 60);

  // Help also comes back without options, so a caller must look at the exit code to tell it from a
  // refusal.
  const ParseResult help = Parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.message.find("--seconds"), std::string::npos);
}

}  // namespace
}  // namespace pursuit::app
