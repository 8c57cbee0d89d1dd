#pragma once
// Test helper: builds the snapshots a window would hand Input, one frame at a time.
#include "engine/input/input.h"

namespace pursuit::testing {

class InputDriver {
 public:
  explicit InputDriver(Input& input) : input_(input) {}

  InputDriver& Press(Key k) {
    next_.keysHeld[static_cast<size_t>(k)] = true;
    next_.keysDown[static_cast<size_t>(k)] = true;
    return *this;
  }
  InputDriver& Release(Key k) {
    next_.keysHeld[static_cast<size_t>(k)] = false;
    next_.keysUp[static_cast<size_t>(k)] = true;
    return *this;
  }
  // Pressed and released within the frame.
  InputDriver& Tap(Key k) {
    next_.keysDown[static_cast<size_t>(k)] = true;
    next_.keysUp[static_cast<size_t>(k)] = true;
    return *this;
  }
  InputDriver& Connect(int slot) {
    next_.pads[static_cast<size_t>(slot)].connected = true;
    next_.pads[static_cast<size_t>(slot)].added = true;
    return *this;
  }
  InputDriver& Disconnect(int slot) {
    PadState& pad = next_.pads[static_cast<size_t>(slot)];
    pad = PadState{};
    pad.removed = true;
    return *this;
  }
  InputDriver& PadPress(int slot, PadButton b) {
    PadState& pad = next_.pads[static_cast<size_t>(slot)];
    pad.held |= static_cast<uint16_t>(1u << static_cast<int>(b));
    pad.down |= static_cast<uint16_t>(1u << static_cast<int>(b));
    return *this;
  }
  InputDriver& PadRelease(int slot, PadButton b) {
    PadState& pad = next_.pads[static_cast<size_t>(slot)];
    pad.held &= static_cast<uint16_t>(~(1u << static_cast<int>(b)));
    pad.up |= static_cast<uint16_t>(1u << static_cast<int>(b));
    return *this;
  }
  InputDriver& PadAxisTo(int slot, PadAxis a, float v) {
    next_.pads[static_cast<size_t>(slot)].axes[static_cast<size_t>(a)] = v;
    return *this;
  }
  // Hands the frame to Input and starts the next one with the same held state.
  void Frame() {
    input_.BeginFrame(next_);
    next_.ClearEdges();
  }
  InputSnapshot& next() { return next_; }

 private:
  Input& input_;
  InputSnapshot next_;
};

}  // namespace pursuit::testing
