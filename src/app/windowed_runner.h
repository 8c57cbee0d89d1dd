#pragma once
#include "app/run_options.h"

namespace pursuit::app {

struct WindowedResult {
  bool ran = false;  // false: no window or GL context could be had; nothing ran
  int exitCode = 0;
};

// The game in a window: the platform's events become the frame's input snapshot, the
// world runs one frame of real (clamped) time, the renderer draws it, and the
// buffers swap. With --screenshot it stops after --frames frames and writes the
// picture. Keys of the window itself: F11 and Alt+Enter toggle full screen,
// F12 saves a screenshot to the data directory.
WindowedResult RunWindowed(const RunOptions& options);

}  // namespace pursuit::app
