#pragma once
// Measures real frame lengths and, with a cap, sleeps out the rest of a frame
// (vsync may be refused, as under Xvfb, or the player may want fewer frames).
#include <cstdint>

namespace pursuit {

class FramePacer {
 public:
  // 0 = no cap.
  explicit FramePacer(double maxFramesPerSecond = 0.0);
  void SetCap(double maxFramesPerSecond);
  // Waits out the cap, then answers the real seconds since the previous call
  // (0 on the first).
  double NextFrame();

 private:
  uint64_t last_ = 0;
  double minFrame_ = 0.0;
};

}  // namespace pursuit
