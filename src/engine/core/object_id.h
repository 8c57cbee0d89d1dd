#pragma once
// Scene objects are reached through ids (slot index + generation), so a reference
// to a destroyed object answers "gone" instead of pointing at freed memory.
#include <cstdint>
#include <functional>

namespace pursuit {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool valid() const { return generation != 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace pursuit

template <>
struct std::hash<pursuit::ObjectId> {
  size_t operator()(pursuit::ObjectId id) const noexcept {
    return (static_cast<size_t>(id.generation) << 32u) ^ id.index;
  }
};
