#pragma once
// Now and then flicks a renderer quickly through a list of materials and comes
// to rest on the first again (a glitching screen, a faulty neon tube): every 2 to
// 13 s the next material shows for 0.2 s each until the first is back.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_handle.h"

namespace pursuit {

class TweenMaterialSwap : public Cloneable<TweenMaterialSwap> {
 public:
  static constexpr float kMinRest = 2.f, kMaxRest = 13.f, kFlick = 0.2f;

  Ref<Renderer> rendi;  // empty: the one on this object
  std::vector<MaterialPtr> materials;
  int chosenMat = 0;
  TweenHandle myTween;

  void Start() override;
  void RemapRefs(RefRemap& remap) override { remap(rendi); }

 private:
  void Wait(float seconds);
  void Next();
};

}  // namespace pursuit
