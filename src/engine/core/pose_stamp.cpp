#include "engine/core/pose_stamp.h"

#include "engine/core/game_object.h"

namespace pursuit {

namespace {
// Mixes one more number into a stamp.
uint64_t Mix(uint64_t stamp, uint64_t part) {
  stamp = (stamp ^ part) * 0x9E3779B97F4A7C15ull;
  return stamp ^ (stamp >> 29);
}
// Which object counts as much as its version: a move to another parent shows
// even if the versions happen to add up the same.
uint64_t MixObject(uint64_t stamp, const GameObject& o) {
  return Mix(Mix(stamp, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&o))),
             o.transform.version());
}
}  // namespace

uint64_t PoseStamp(const GameObject& object) {
  uint64_t stamp = object.transform.version();
  for (const GameObject* o = object.parent(); o; o = o->parent()) stamp = MixObject(stamp, *o);
  return stamp;
}

uint64_t ChainStamp(const GameObject& from, const GameObject* below) {
  uint64_t stamp = 0;
  for (const GameObject* o = &from; o && o != below; o = o->parent()) stamp = MixObject(stamp, *o);
  return stamp;
}

}  // namespace pursuit
