#pragma once
// The round meter of the rounds stage: a background, a foreground that fills
// (or, in the alternative look, grows in width and trembles) and a label. The
// game sets it every frame with ManualUpdate; UpdateMeter animates a fill.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace pursuit {

class CollectMeter : public Cloneable<CollectMeter> {
 public:
  Ref<Image> bg;
  Ref<Image> fg;  // filled horizontally, unless `alternative`
  Ref<Text> text;
  bool alternative = false;  // grow by width instead of filling
  Vec3 animSize{1.f};

  void Awake() override;
  void Show(bool on);
  // Shown or hidden, with fill x (0..1).
  void ManualUpdate(bool on, float x);
  // Shown, the fill animated from `from` to `to`, hidden shortly after.
  void UpdateMeter(float from, float to);
  void AnimDone();

  bool isShown() const { return shown_; }
  float fill() const;

  void RemapRefs(RefRemap& remap) override {
    remap(bg);
    remap(fg);
    remap(text);
  }

 private:
  void Init();
  bool init_ = false;
  bool shown_ = false;
  TweenHandle anim_;
};

}  // namespace pursuit
