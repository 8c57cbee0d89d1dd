/*
 * Produces repeatable random numbers from a 64-bit state that NextU32 advances. The ranges and
 * shapes all draw through it, so adding, removing or reordering a draw changes every later result
 * for the same seed.
 */
#include "engine/core/random.h"

#include <cmath>

namespace pursuit {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through all 2^64 values.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

uint32_t Random::NextU32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0 rather than an undefined 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint32_t limit = (0u - span) % span;
  // For a span of 10 limit is 6, which leaves 4294967290 accepted values, a multiple of 10.
  uint32_t r;
  do {
    r = NextU32();
  } while (r < limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  return static_cast<float>(NextU32() >> 8u) / 16777215.f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const Vec3 p = InsideUnitSphere();
    const float len2 = glm::dot(p, p);
    // Points too near the centre are redrawn, as dividing by their length would magnify rounding.
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

}  // namespace pursuit
