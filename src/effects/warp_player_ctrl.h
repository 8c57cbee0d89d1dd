#pragma once
// The small car of a warp zone's arena: its first bump into anything (a wall,
// an obstacle) crashes it with a puff of debris, and play ends.
#include "engine/core/component.h"

namespace pursuit {

class WarpPlayerCtrl : public Cloneable<WarpPlayerCtrl> {
 public:
  bool crashed = false;

  bool isCrashed() const { return crashed; }
  // Ready to drive again (a new visit).
  void Ignite() { crashed = false; }

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace pursuit
