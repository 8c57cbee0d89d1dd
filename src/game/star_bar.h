#pragma once
// The medal progress bar along the top of the screen during a run: how far the
// clock is towards the next stage medal, drawn bright while that medal is one
// the player has not yet won on this stage.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"

namespace pursuit {

class Canvas;
class Image;
class RectTransform;

class StarBar : public Cloneable<StarBar> {
 public:
  Ref<Canvas> myCanvas;
  Ref<RectTransform> myTransform;  // the bar; empty: the one on this object
  Ref<Image> fill;                 // filled horizontally by the progress
  Ref<Image> handle;               // rides at the end of the fill
  float h = 20.f;
  float padding = 10.f;
  Color activeCol{1.f, 0.7f, 0.f, 1.f};
  Color inactiveCol{0.05f, 0.05f, 0.05f, 0.7f};

  // Progress 0..1 towards the next stage medal at run time t, and that medal's level.
  struct Progress {
    float value;
    int level;  // 1 bronze .. 5 diamond; 6 when every medal is behind
  };
  static Progress ProgressAt(float t);

  float value() const { return value_; }
  bool active() const { return active_; }

  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float value_ = 0.f;
  bool active_ = false;
};

}  // namespace pursuit
