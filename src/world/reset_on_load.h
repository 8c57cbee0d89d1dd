#pragma once
// Put in a scene whose start should clear every pooled effect left showing.
#include "engine/core/component.h"

namespace pursuit {

class ResetOnLoad : public Cloneable<ResetOnLoad> {
 public:
  void Start() override;
};

}  // namespace pursuit
