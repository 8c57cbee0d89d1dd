#pragma once
// One pool of effect copies. The copies are made once from a template, start
// inactive and survive scene loads; a copy is free exactly while it is inactive,
// so whatever deactivates it (its own timer, a reset) hands it back.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class World;

class Pooleri {
 public:
  Pooleri() = default;
  // `count` copies of `original`, named after it with their index appended.
  Pooleri(World& world, GameObject& original, int count);

  std::vector<ObjectRef> pooledObj;

  // The first free copy, moved to `position` (and turned to `rotation`) and
  // activated; nothing when every copy is busy.
  GameObject* SetObj(Vec3 position);
  GameObject* SetObj(Vec3 position, Quat rotation);
  // The first free copy as it is, for the caller to place and activate.
  GameObject* GetObj() const;
  // Deactivates every copy.
  void Reset();

  int freeCount() const;
};

}  // namespace pursuit
