#pragma once
// Remembers whether any camera sees this object's renderer.
#include "engine/core/component.h"

namespace pursuit {

class MyVisibility : public Cloneable<MyVisibility> {
 public:
  bool visibleToAnyCamera = false;
  void OnBecameVisible() override { visibleToAnyCamera = true; }
  void OnBecameInvisible() override { visibleToAnyCamera = false; }
};

}  // namespace pursuit
