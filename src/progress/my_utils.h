#pragma once
// Texts for times and distances shown in menus, statistics and the HUD, the
// clean-up of identifier-style names into words, and in-place shuffles.
#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace pursuit {

class GameObject;
class Random;

class MyUtils {
 public:
  // "mm:ss.hh", hundredths rounded half to even; minutes are not capped.
  static std::string floatToTimecodeString(float seconds);
  static std::string FormattedTime(float seconds) { return floatToTimecodeString(seconds); }
  // The HUD clock without allocation: truncated seconds, rounded hundredths,
  // minutes capped at 59. The buffer is shared and rewritten by every call.
  static const std::array<char, 8>& floatToTimecodeChars(float seconds);
  // The six digits of the HUD clock as numbers; shared buffer.
  static const std::array<int, 6>& floatToTimecodeInts(float seconds);
  // "523.5 METERS" below 1000 m, "1.2 KM" from there on.
  static std::string formattedDistance(float metres);
  // "MachineGun" -> "Machine Gun": a blank before every capital inside a word.
  static std::string strCleanUp(const std::string& text);

  // Fisher-Yates in index order with the world's generator; returns the same array.
  template <typename T>
  static std::vector<T>& Shuffled(std::vector<T>& items, Random& random);
  static std::vector<int>& shuffledIntegers(std::vector<int>& items);
  static std::vector<GameObject*>& shuffledGameObjects(std::vector<GameObject*>& items);
  static std::vector<Vec3>& shuffledVectors(std::vector<Vec3>& items);

  // Round to the nearest integer, ties to the even one (2.5 -> 2, 3.5 -> 4).
  static int RoundHalfEven(double v);

 private:
  static std::array<char, 8> charArray;
  static std::array<int, 6> intArray;
};

}  // namespace pursuit

#include "engine/core/random.h"

namespace pursuit {
template <typename T>
std::vector<T>& MyUtils::Shuffled(std::vector<T>& items, Random& random) {
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    const int j = random.Range(i, n);
    std::swap(items[i], items[j]);
  }
  return items;
}
}  // namespace pursuit
