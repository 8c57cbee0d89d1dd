/*
 * Compares two frames exactly, floats included, and strips a frame of its one-frame edges, leaving
 * held input, axes and touches as they were.
 */
#include "engine/input/input_snapshot.h"

namespace pursuit {

bool InputSnapshot::operator==(const InputSnapshot& o) const {
  if (touchCount != o.touchCount) return false;
  // The counts are equal by now, so one bound serves both; kMaxTouches stops an oversized count
  // running past the array.
  for (int i = 0; i < touchCount && i < kMaxTouches; ++i) {
    if (!(touches[static_cast<size_t>(i)] == o.touches[static_cast<size_t>(i)])) return false;
  }
  return deltaTime == o.deltaTime && keysHeld == o.keysHeld && keysDown == o.keysDown &&
         keysUp == o.keysUp && pads == o.pads && hasFocus == o.hasFocus &&
         focusChanged == o.focusChanged && gyroAvailable == o.gyroAvailable &&
         gyroAttitude == o.gyroAttitude;
}

void InputSnapshot::ClearEdges() {
  keysDown.reset();
  keysUp.reset();
  for (PadState& pad : pads) {
    pad.added = pad.removed = false;
    pad.down = pad.up = 0;
  }
  focusChanged = false;
}

}  // namespace pursuit
