/*
 * Holds the screen's size, density and orientation; the size and density setters replace unusable
 * values, so readers need no checks of their own.
 */
#include "engine/input/screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace pursuit {

Orientation OrientationFromSize(int width, int height) {
  return width > height ? Orientation::Landscape : Orientation::Portrait;
}

// The initial values are overwritten at once: the arguments go through the setters and so obey
// their limits.
Screen::Screen(int width, int height, float dpi) : width_(1), height_(1), dpi_(kDefaultDpi) {
  SetSize(width, height);
  SetDpi(dpi);
}

Screen* Screen::current() {
  World* w = World::current();
  return w ? w->system<Screen>() : nullptr;
}

Orientation Screen::orientation() const {
  return forced_ ? *forced_ : OrientationFromSize(width_, height_);
}

float Screen::aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// Zero, negative, infinite and NaN densities fall back to kDefaultDpi.
void Screen::SetDpi(float dpi) { dpi_ = std::isfinite(dpi) && dpi > 0.f ? dpi : kDefaultDpi; }

}  // namespace pursuit
