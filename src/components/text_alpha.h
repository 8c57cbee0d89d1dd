#pragma once
// Fades a text in and out once each time it is shown (a "NEW RECORD" line), on
// real time so it also plays over the stopped game.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/text.h"

namespace pursuit {

class TextAlpha : public Cloneable<TextAlpha> {
 public:
  float duration = 0.6f;
  Color animColor{1.f, 1.f, 1.f, 1.f};
  TweenHandle myTween;

  void OnEnable() override;
  void OnDisable() override { myTween.Kill(); }

 private:
  void Apply();
};

}  // namespace pursuit
