#pragma once
// Turns the pointer events of one frame (finger or mouse down, move, up) into the
// frame's touch list with one phase per touch, in landing order:
//  - a touch that landed this frame is Began, wherever it moved since;
//  - one that moved is Moved, one that did not is Stationary;
//  - a lifted touch is Ended for exactly one frame, then gone.
// A tap that lands and lifts within one frame is reported Began this frame and
// Ended the next, so no tap is ever lost between two frames.
#include <array>
#include <cstdint>

#include "engine/input/input_snapshot.h"

namespace pursuit {

class TouchTracker {
 public:
  // `source` is the device's own id for the pointer (a finger id, or a fixed
  // value for the mouse); `mouse` pointers get touch id 0.
  void Down(int64_t source, bool mouse, Vec2 position);
  void Move(int64_t source, Vec2 position);
  void Up(int64_t source, Vec2 position);
  // Everything lifted at once (focus lost, window gone): all touches end.
  void CancelAll();

  // Writes this frame's touches into `out` and starts the next frame.
  void EndFrame(InputSnapshot& out);
  int activeCount() const { return count_; }

 private:
  struct Tracked {
    int64_t source = 0;
    int id = 0;
    Vec2 position{0.f, 0.f};
    Vec2 framePosition{0.f, 0.f};  // where it was when the last frame ended
    bool began = false;            // landed since the last frame
    bool moved = false;
    bool lifted = false;
    bool liftPending = false;  // lifted in its landing frame: end it next frame
  };
  Tracked* FindActive(int64_t source);
  int FreeFingerId() const;

  std::array<Tracked, kMaxTouches> tracked_{};
  int count_ = 0;
};

}  // namespace pursuit
