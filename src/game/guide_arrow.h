#pragma once
// Marks an object the trophy arrow should point at: while the object is active
// the game manager's guide arrow points to it.
#include "engine/core/component.h"

namespace pursuit {

class GuideArrow : public Cloneable<GuideArrow> {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pursuit
