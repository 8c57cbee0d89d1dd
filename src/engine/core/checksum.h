#pragma once
// A 64-bit digest of the world's state: every scene object's name, layer,
// activity and world pose, the clocks and the random generator. Two runs with
// the same seed and input must end on the same digest.
#include <cstdint>
#include <string_view>

namespace pursuit {

class World;

class Fnv1a {
 public:
  void Add(const void* data, size_t size);
  void Add(std::string_view s) { Add(s.data(), s.size()); }
  template <typename T>
  void AddValue(const T& v) {
    Add(&v, sizeof v);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ULL;
};

uint64_t WorldChecksum(const World& world);

}  // namespace pursuit
