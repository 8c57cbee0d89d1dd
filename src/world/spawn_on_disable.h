#pragma once
// Leaves something behind when its object is deactivated during a run: the
// game manager's explosion, a pooled flash, or a copy of a template of its own.
// In the menus and after game over it leaves nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class SpawnOnDisable : public Cloneable<SpawnOnDisable> {
 public:
  bool useDefaultExplosion = false;
  int defaultExplosionSize = 1;
  ObjectRef spawnTemplate;  // empty: a pooled "flash"

  void OnDisable() override;
};

// Destroys its object as soon as it is deactivated.
class RemoveOnDisable : public Cloneable<RemoveOnDisable> {
 public:
  void OnDisable() override;
};

}  // namespace pursuit
