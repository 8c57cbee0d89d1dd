#pragma once
// The size the window opens at. Without a requested size it is 1280x720 turned
// to the wanted orientation (portrait when forced, or when the display itself
// is taller than wide); any size is shrunk, keeping its shape, to fit the
// display's usable area.
#include <optional>

#include "engine/input/screen.h"

namespace pursuit {

struct WindowSize {
  int width;
  int height;
};

// requestedWidth/Height 0 = none; display sides <= 0 = unknown (no fitting).
WindowSize ChooseWindowSize(int displayWidth, int displayHeight, int requestedWidth,
                            int requestedHeight, std::optional<Orientation> forced);

}  // namespace pursuit
