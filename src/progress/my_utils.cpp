#include "progress/my_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/world.h"

namespace pursuit {

std::array<char, 8> MyUtils::charArray{'0', '0', ':', '0', '0', '.', '0', '0'};
std::array<int, 6> MyUtils::intArray{};

namespace {
constexpr char myNumbers[] = "0123456789";

std::string TwoDigits(int v) { return v <= 9 ? "0" + std::to_string(v) : std::to_string(v); }

Random& WorldRandom() {
  // Shuffles draw from the running world so that a seed replays a run; outside
  // a world (a tool, a test of the text functions) a local generator serves.
  static Random fallback(1);
  World* w = World::current();
  return w ? w->random() : fallback;
}
}  // namespace

int MyUtils::RoundHalfEven(double v) {
  const double r = std::nearbyint(v);  // the default rounding mode is to nearest even
  // Out of range (or NaN) would be undefined as an int; clamp instead.
  if (!(r > static_cast<double>(INT_MIN))) return std::isnan(r) ? 0 : INT_MIN;
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(r);
}

namespace {
// Clock texts are for durations: a negative or NaN one reads as zero, a huge one
// as the longest the text can show.
float Duration(float seconds) {
  if (!(seconds > 0.f)) return 0.f;
  return std::min(seconds, 2e7f);
}
}  // namespace

std::string MyUtils::floatToTimecodeString(float seconds) {
  seconds = Duration(seconds);
  // Float arithmetic on purpose: the hundredths product is what the clock shows.
  const int hundredths = RoundHalfEven(static_cast<float>(seconds * 100.f));
  std::string s = std::to_string(hundredths);
  if (s.size() < 2) s = "0" + s;
  const std::string wholeText = s.substr(0, s.size() - 2);
  const int whole = wholeText.empty() || wholeText == "-" ? 0 : std::stoi(wholeText);
  const int minutes = whole / 60;
  const int rest = whole % 60;
  return TwoDigits(minutes) + ":" + TwoDigits(rest) + "." + s.substr(s.size() - 2);
}

const std::array<char, 8>& MyUtils::floatToTimecodeChars(float seconds) {
  seconds = Duration(seconds);
  for (int i : {0, 1, 3, 4, 6, 7}) charArray[i] = '0';
  const int t = static_cast<int>(seconds);  // toward zero
  const int rest = t % 60;
  const int minutes = t / 60;
  charArray[3] = myNumbers[(rest / 10) % 10];
  charArray[4] = myNumbers[rest % 10];
  if (minutes >= 60) {
    charArray[0] = '5';
    charArray[1] = '9';
  } else {
    charArray[0] = myNumbers[(minutes / 10) % 10];
    charArray[1] = myNumbers[minutes % 10];
  }
  int c = RoundHalfEven(static_cast<float>(std::fmod(seconds, 1.f) * 100.f));
  if (c >= 100) c = 99;
  if (c < 0) c = 0;
  charArray[6] = myNumbers[c / 10];
  charArray[7] = myNumbers[c % 10];
  return charArray;
}

const std::array<int, 6>& MyUtils::floatToTimecodeInts(float seconds) {
  seconds = Duration(seconds);
  const int t = static_cast<int>(seconds);
  const int rest = t % 60;
  const int minutes = t / 60;
  if (minutes >= 50) {
    intArray[0] = 5;
    intArray[1] = minutes - 50;
  } else {
    intArray[0] = minutes / 10;
    intArray[1] = minutes % 10;
  }
  intArray[2] = rest / 10;
  intArray[3] = rest % 10;
  int c = RoundHalfEven(static_cast<float>(std::fmod(seconds, 1.f) * 100.f));
  if (c >= 100) c = 99;
  if (c < 0) c = 0;
  intArray[4] = c / 10;
  intArray[5] = c % 10;
  return intArray;
}

std::string MyUtils::formattedDistance(float metres) {
  // The unit is chosen before rounding: 999.96 m reads "1000 METERS".
  if (metres < 1000.f) {
    const float v = static_cast<float>(RoundHalfEven(static_cast<float>(metres * 10.f))) / 10.f;
    return fmt::format("{}", v) + " METERS";
  }
  const float v =
      static_cast<float>(RoundHalfEven(static_cast<float>(metres / 1000.f * 10.f))) / 10.f;
  return fmt::format("{}", v) + " KM";
}

std::string MyUtils::strCleanUp(const std::string& text) {
  // A capital not at a word boundary: the previous character is a word character.
  auto isWord = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= 'A' && c <= 'Z' && i > 0 && isWord(text[i - 1])) out.push_back(' ');
    out.push_back(c);
  }
  return out;
}

std::vector<int>& MyUtils::shuffledIntegers(std::vector<int>& items) {
  return Shuffled(items, WorldRandom());
}
std::vector<GameObject*>& MyUtils::shuffledGameObjects(std::vector<GameObject*>& items) {
  return Shuffled(items, WorldRandom());
}
std::vector<Vec3>& MyUtils::shuffledVectors(std::vector<Vec3>& items) {
  return Shuffled(items, WorldRandom());
}

}  // namespace pursuit
