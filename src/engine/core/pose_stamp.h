#pragma once
// A number that changes whenever an object's world pose may have changed: its
// own transform or any ancestor's was written, or it moved to another parent.
// Systems that mirror poses (physics bodies, renderer bounds) keep the stamp
// they last saw and redo their work only when it differs.
#include <cstdint>

namespace pursuit {

class GameObject;

uint64_t PoseStamp(const GameObject& object);
// The stamp of the chain from `from` up to, not including, `below` (null: the root).
uint64_t ChainStamp(const GameObject& from, const GameObject* below);

}  // namespace pursuit
