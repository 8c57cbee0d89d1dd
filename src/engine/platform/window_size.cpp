/*
 * Picks a window size: a request with a side of zero or less is replaced as a whole by 1280x720,
 * turned upright for portrait, and the result is shrunk to fit a known display in proportion.
 */
#include "engine/platform/window_size.h"

#include <algorithm>
#include <cmath>

namespace pursuit {

WindowSize ChooseWindowSize(int displayWidth, int displayHeight, int requestedWidth,
                            int requestedHeight, std::optional<Orientation> forced) {
  const bool knownDisplay = displayWidth > 0 && displayHeight > 0;
  WindowSize size{requestedWidth, requestedHeight};
  if (size.width <= 0 || size.height <= 0) {
    size = {1280, 720};
    const bool portrait = forced
                              ? *forced == Orientation::Portrait
                              : knownDisplay && OrientationFromSize(displayWidth, displayHeight) ==
                                                    Orientation::Portrait;
    if (portrait) std::swap(size.width, size.height);
  }
  if (knownDisplay && (size.width > displayWidth || size.height > displayHeight)) {
    // The smaller ratio fits both sides: a forced portrait 720x1280 on a 1280x720 display gives
    // 0.5625 and so 405x720.
    const double scale = std::min(static_cast<double>(displayWidth) / size.width,
                                  static_cast<double>(displayHeight) / size.height);
    size.width = std::max(1, static_cast<int>(std::floor(size.width * scale)));
    size.height = std::max(1, static_cast<int>(std::floor(size.height * scale)));
  }
  return size;
}

}  // namespace pursuit
