#pragma once
// The world's one random number generator (PCG32): the same seed gives the same
// run on every machine, since no standard-library distribution is involved.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace pursuit {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Whole numbers in [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Real numbers in [min, max], both ends included.
  float Range(float minInclusive, float maxInclusive);
  // In [0, 1], both ends included.
  float Value();
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
      const int j = Range(0, i + 1);
      std::swap(items[i], items[j]);
    }
  }

  uint64_t state() const { return state_; }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace pursuit
