#pragma once
// The screen the game is drawn on: its size in pixels, its density and its
// orientation. The window keeps it up to date as it is resized; headless runs
// and tests give it a fixed size. Game code reads it through Screen::current().
//
// Orientation follows the shape: wider than tall is landscape, anything else
// (taller, or square) portrait, the rule the game's cameras and canvases use.
// A forced orientation overrides the shape, as a phone locked to one way does.
#include <optional>

#include "engine/core/system.h"

namespace pursuit {

enum class Orientation { Landscape, Portrait };

// The orientation a width × height screen is in when nothing forces one.
Orientation OrientationFromSize(int width, int height);

class Screen : public WorldSystem {
 public:
  static constexpr float kDefaultDpi = 96.f;

  // A screen of a fixed size: the null screen of headless runs and tests.
  Screen(int width = 1280, int height = 720, float dpi = kDefaultDpi);

  // The running world's screen, or null.
  static Screen* current();

  int width() const { return width_; }
  int height() const { return height_; }
  float dpi() const { return dpi_; }
  Orientation orientation() const;
  bool portrait() const { return orientation() == Orientation::Portrait; }
  // Width over height (height never reads 0).
  float aspect() const;

  // Sizes below 1 pixel are read as 1 (a minimised window).
  void SetSize(int width, int height);
  void SetDpi(float dpi);
  void ForceOrientation(std::optional<Orientation> forced) { forced_ = forced; }
  std::optional<Orientation> forcedOrientation() const { return forced_; }

 private:
  int width_;
  int height_;
  float dpi_;
  std::optional<Orientation> forced_;
};

}  // namespace pursuit
