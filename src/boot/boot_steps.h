#pragma once
// The start-up chain: "preload" -> "resolutionPreset" -> "splash" -> the
// agreement or rating screen when due -> "game".
#include <string>

#include "engine/core/component.h"

namespace pursuit {

// In "preload": forget last launch's leaderboard sync, then on to the resolution cap.
class Preloader : public Cloneable<Preloader> {
 public:
  void Start() override;
};

struct Resolution {
  int width = 0;
  int height = 0;
  bool changed = false;
};

// Caps the render resolution so that its long side is at most maxReso.
class ResolutionPreset : public Cloneable<ResolutionPreset> {
 public:
  int maxReso = 1280;
  // What the cap makes of a screen of the given size.
  static Resolution Capped(int screenWidth, int screenHeight, int maxReso);
  void Start() override;
};

// In "splash": first-run defaults, the launch count, and where to go next.
class FirstBootSettings : public Cloneable<FirstBootSettings> {
 public:
  std::string whereTo = "game";
  // After this long on screen a key, button or click goes on at once (the
  // splash still moves on by itself after its five seconds).
  float skippableAfter = 1.f;
  // Applies the stored settings and decides whereTo; called when first active.
  void Apply();
  void Start() override;
  void Update() override;

 private:
  double shownAt_ = 0.0;
  bool leaving_ = false;
};

}  // namespace pursuit
