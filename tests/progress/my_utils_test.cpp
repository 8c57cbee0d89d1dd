/*
 * Checks the helpers that turn durations, distances and names into display text, and a shuffle
 * driven by the world's seed. Most tests walk a table of inputs and expected results, and print
 * the input when a row fails. The two clock families differ on purpose in these tables: the string
 * form carries 59.996 seconds up to a full minute, while the character and digit forms stop at
 * 59.99 and hold the minutes at 59. The character form hands out a shared buffer, so a caller must
 * use the result before calling it again.
 */
#include "progress/my_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "engine/core/world.h"

namespace pursuit {
namespace {

// Hundredths round half to even: 0.025 is 2.5 hundredths and gives 02, while 0.035 is 3.5 and
// gives 04. There is no hours field, so 3723.4 seconds reads as 62 minutes.
TEST(MyUtilsTest, TimecodeString) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {83.456f, "01:23.46"}, {5.f, "00:05.00"},    {0.f, "00:00.00"},    {3723.4f, "62:03.40"},
      {0.004f, "00:00.00"},  {0.025f, "00:00.02"}, {0.035f, "00:00.04"}, {59.996f, "01:00.00"},
      {0.07f, "00:00.07"},   {600.f, "10:00.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyUtils::floatToTimecodeString(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(MyUtils::FormattedTime(c.seconds), c.text) << c.seconds;
  }
}

TEST(MyUtilsTest, HudClockCharactersAndDigits) {
  const struct {
    float seconds;
    const char* chars;
    std::array<int, 6> ints;
  } cases[] = {
      {12.5f, "00:12.50", {0, 0, 1, 2, 5, 0}},   {59.996f, "00:59.99", {0, 0, 5, 9, 9, 9}},
      {3600.f, "59:00.00", {5, 10, 0, 0, 0, 0}}, {3000.f, "50:00.00", {5, 0, 0, 0, 0, 0}},
      {83.456f, "01:23.46", {0, 1, 2, 3, 4, 6}}, {0.f, "00:00.00", {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto& chars = MyUtils::floatToTimecodeChars(c.seconds);
    EXPECT_EQ(std::string(chars.begin(), chars.end()), c.chars) << c.seconds;
    EXPECT_EQ(MyUtils::floatToTimecodeInts(c.seconds), c.ints) << c.seconds;
  }
  // The buffer is shared: a second call rewrites what the first returned.
  const auto& first = MyUtils::floatToTimecodeChars(1.f);
  MyUtils::floatToTimecodeChars(2.f);
  // Index 4 is the last digit of the seconds in 00:02.00.
  EXPECT_EQ(first[4], '2');
}

TEST(MyUtilsTest, ClockTextsOfImpossibleDurations) {
  // Negative, NaN and absurdly long durations never make garbage or undefined maths.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with everything, so a test for less than zero alone would let it through.
  for (float bad : {-5.f, -0.004f, nan, -1e30f}) {
    EXPECT_EQ(MyUtils::floatToTimecodeString(bad), "00:00.00") << bad;
    const auto& chars = MyUtils::floatToTimecodeChars(bad);
    EXPECT_EQ(std::string(chars.begin(), chars.end()), "00:00.00") << bad;
  }
  // The minutes can take any number of digits here, so only the last six characters are compared.
  const std::string huge = MyUtils::floatToTimecodeString(1e30f);
  EXPECT_EQ(huge.substr(huge.size() - 6), ":20.00") << huge;  // clamped, still well formed
  const auto& chars = MyUtils::floatToTimecodeChars(1e30f);
  EXPECT_EQ(std::string(chars.begin(), chars.begin() + 2), "59");
  // Converting a double that does not fit into an int is undefined in C++, so the rounding has to
  // stop at the limits of int.
  EXPECT_EQ(MyUtils::RoundHalfEven(1e300), INT_MAX);
  EXPECT_EQ(MyUtils::RoundHalfEven(-1e300), INT_MIN);
}

// The unit is chosen before rounding, so 999.96 stays in metres and reads 1000 METERS. Ties go to
// the even digit, which turns 15.25 into 15.2, and a zero decimal is dropped.
TEST(MyUtilsTest, Distances) {
  const struct {
    float metres;
    const char* text;
  } cases[] = {
      {523.46f, "523.5 METERS"}, {1000.f, "1 KM"},    {1234.f, "1.2 KM"},   {0.f, "0 METERS"},
      {999.96f, "1000 METERS"},  {12.f, "12 METERS"}, {15250.f, "15.2 KM"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyUtils::formattedDistance(c.metres), c.text) << c.metres;
}

// A space goes before a capital unless it opens the text or already follows a space, so Rock King
// is not split twice.
TEST(MyUtilsTest, NameCleanUp) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"MachineGun", "Machine Gun"},
      {"BigTire", "Big Tire"},
      {"ABC", "A B C"},
      {"plain words", "plain words"},
      {"", ""},
      {"Rock King", "Rock King"},
      {"x2Laser", "x2 Laser"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyUtils::strCleanUp(c.in), c.out) << c.in;
}

TEST(MyUtilsTest, ShuffleIsAPermutationDrivenByTheWorldSeed) {
  // Each run has its own world, which supplies the randomness, as the shuffle takes no seed
  // itself. It works in place and returns its argument.
  auto run = [](uint64_t seed) {
    World world(seed);
    std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int>& same = MyUtils::shuffledIntegers(v);
    EXPECT_EQ(&same, &v);
    return v;
  };
  std::vector<int> a = run(3), b = run(3), c = run(4);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Sorting destroys the shuffled order, so it must follow the comparisons above.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace pursuit
